# A terminal made too small while the program runs shows a notice; made large
# enough again, the screen comes back as it was.
source "$(dirname "$0")/lib.bash"
start
to_main_menu
tmux -L "$SOCK" resize-window -t 0 -x 60 -y 20
wait_for "80 x 25"
tmux -L "$SOCK" resize-window -t 0 -x 80 -y 25
wait_for "Main Selection"
wait_row 6 "Q. Drive/dir"
keys Down
wait_row 4 "Load an existing case file"
exit 0
