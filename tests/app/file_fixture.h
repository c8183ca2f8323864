#pragma once
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/screen_fixture.h"

namespace ventaro {

// While it lives, a write that would make a file longer than the limit fails
// (EFBIG), as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved_;
    tight.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &tight);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

// The program after start-up with a fresh temporary directory as the current
// directory, so the dialogs and the files they write stay inside it.
class FileFixture : public ScreenFixture {
 protected:
  FileFixture() : home_(std::filesystem::current_path()) { std::filesystem::current_path(dir_.path()); }
  ~FileFixture() override { std::filesystem::current_path(home_); }

  static void Write(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  static std::string Read(const std::string& name) { return ReadWholeFile(std::filesystem::path(name)); }
  static bool Exists(const std::string& name) { return std::filesystem::exists(name); }
  // The names in the directory, for checks that nothing else was left behind.
  static std::vector<std::string> Entries() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  void CopySample(const std::string& sample, const std::string& as) {
    std::filesystem::copy_file(TestDataDir() / (sample + ".CAS"), as);
  }

 private:
  std::filesystem::path home_;
  TempDir dir_;
};

}  // namespace ventaro
