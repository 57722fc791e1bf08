#include "cmd/kit/browser.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace kt::cmd {
namespace {

TEST(IsWebURL, OnlyHTTPAndHTTPS) {
  struct Case {
    const char* url;
    bool want;
  } cases[] = {
      {"https://app.example/login?state=1", true},
      {"HTTP://app.example/", true},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://a b", false},
      {"https://a\nb", false},
      {"ftp://x", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isWebURL(c.url), c.want) << c.url;
}

// A stand-in opener on PATH that records its arguments, one per line.
class OpenerOnPath : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kt-opener-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    const std::string script = dir_ + "/xdg-open";
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                          << dir_ << "/args.tmp\"\nmv \"" << dir_ << "/args.tmp\" \"" << dir_
                          << "/args\"\n";
    ::chmod(script.c_str(), 0755);
    const char* path = ::getenv("PATH");
    oldPath_ = path ? path : "";
    ::setenv("PATH", (dir_ + ":" + oldPath_).c_str(), 1);
    reapChildren();
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    std::string cmd = "rm -rf '" + dir_ + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
  }
  // A started opener is this process's child until reaped (it exists once
  // openBrowser returns); waits for every child to end and counts them.
  static int reapChildren() {
    int reaped = 0;
    while (::waitpid(-1, nullptr, 0) > 0) ++reaped;
    return reaped;
  }
  // What the opener recorded, once it has ended.
  std::string recorded() {
    reapChildren();
    std::ifstream in(dir_ + "/args");
    if (!in) return "<not run>";
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string dir_;
  std::string oldPath_;
};

TEST_F(OpenerOnPath, PassesTheURLAsOneArgumentWithoutAShell) {
  const std::string url =
      "https://app.example/login?a=1&b=$(touch${IFS}" + dir_ + "/pwned);c=`id`|'x'";
  ASSERT_TRUE(openBrowser(url).ok());
  EXPECT_EQ(reapChildren(), 1);
  EXPECT_EQ(recorded(), url + "\n");
  EXPECT_NE(::access((dir_ + "/pwned").c_str(), F_OK), 0);
}

TEST_F(OpenerOnPath, OtherAddressesAreNotOpened) {
  Status st = openBrowser("file:///etc/passwd");
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.error().message(),
            "not opening \"file:///etc/passwd\": only http and https addresses are opened");
  // No opener was started: this process has no child.
  errno = 0;
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  EXPECT_NE(::access((dir_ + "/args").c_str(), F_OK), 0);
}

}  // namespace
}  // namespace kt::cmd
