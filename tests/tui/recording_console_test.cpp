// The screen tests read messages and questions off the popups through the
// recording console: the widest text each popup holds must come back whole,
// and only the popups count.
#include "fixtures/recording_console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_code.h"
#include "tui/field_editor.h"
#include "tui/tui.h"

namespace ventaro {
namespace {

class RecordingConsoleTest : public ::testing::Test {
 protected:
  RecordingConsoleTest() { tui.SetColorScheme(2); }

  RecordingConsole console;
  Tui tui{console};
};

TEST_F(RecordingConsoleTest, AQuestionThatFillsItsBoxIsReadWhole) {
  // Columns 32 to 77, the last cell inside the frame of column 78.
  const std::string question = "Minimum bore = " + std::string(30, '9') + "X";
  ASSERT_EQ(question.size(), 46u);
  console.Type("y");
  EXPECT_TRUE(tui.AskContinue(question));
  EXPECT_EQ(console.Text(21, 78, 1), "\xBA");  // the text kept inside the frame
  EXPECT_EQ(console.questions, std::vector<std::string>{question});
}

TEST_F(RecordingConsoleTest, AMessageThatFillsItsBoxIsReadWhole) {
  const std::string message(59, 'M');  // with its two blanks, columns 10 to 70
  tui.ShowMessage(message);
  EXPECT_EQ(console.messages, std::vector<std::string>{message});
}

TEST_F(RecordingConsoleTest, AFieldEditorsErrorBeepIsNoMessage) {
  float value = 1;
  console.Type("q");  // no key of a number field: it beeps
  console.Press(keys::kEnter);
  EditNumber(tui, value, 1);
  EXPECT_FALSE(console.tones().empty());
  EXPECT_TRUE(console.messages.empty());
}

}  // namespace
}  // namespace ventaro
