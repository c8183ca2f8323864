// Calls that batch workers make on several threads at once.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "platform/error_text.h"
#include "platform/write_signals.h"

namespace ventaro {
namespace {

// Codes without a text of their own are the ones std::strerror may write into one shared buffer.
TEST(ErrorText, EachThreadGetsTheTextOfItsOwnError) {
  EXPECT_EQ(ErrorText(ENOSPC), "No space left on device");
  EXPECT_NE(ErrorText(4001), ErrorText(4002));
  EXPECT_NE(ErrorText(4001).find("4001"), std::string::npos) << ErrorText(4001);
  constexpr int kThreads = 8;
  std::vector<std::string> expected;
  for (int t = 0; t < kThreads; ++t) expected.push_back(ErrorText(4000 + t));
  std::vector<int> wrong(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 20000; ++i)
        if (ErrorText(4000 + t) != expected[t]) ++wrong[t];
    });
  for (std::thread& t : threads) t.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[t], 0) << expected[t];
}

bool Ignored(int sig) {
  struct sigaction now {};
  ::sigaction(sig, nullptr, &now);
  return now.sa_handler == SIG_IGN;
}

// Once ignored, the write signals are left alone by every later printer start, on any thread.
TEST(WriteSignals, AreIgnoredOnceForTheRun) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) threads.emplace_back(IgnoreWriteSignals);
  for (std::thread& t : threads) t.join();
  for (int sig : kWriteSignals) EXPECT_TRUE(Ignored(sig)) << sig;
  struct sigaction own {};
  own.sa_handler = [](int) {};
  ::sigaction(SIGPIPE, &own, nullptr);
  IgnoreWriteSignals();
  EXPECT_FALSE(Ignored(SIGPIPE));
  ::signal(SIGPIPE, SIG_IGN);
}

}  // namespace
}  // namespace ventaro
