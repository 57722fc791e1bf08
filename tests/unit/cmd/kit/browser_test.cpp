#include "cmd/kit/browser.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace kt::cmd {
namespace {

using namespace std::chrono_literals;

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
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    std::string cmd = "rm -rf '" + dir_ + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
  }
  std::string recorded() {
    for (int i = 0; i < 200; ++i) {
      std::ifstream in(dir_ + "/args");
      if (in) {
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
      }
      std::this_thread::sleep_for(10ms);
    }
    return "<not run>";
  }
  std::string dir_;
  std::string oldPath_;
};

TEST_F(OpenerOnPath, PassesTheURLAsOneArgumentWithoutAShell) {
  const std::string url =
      "https://app.example/login?a=1&b=$(touch${IFS}" + dir_ + "/pwned);c=`id`|'x'";
  ASSERT_TRUE(openBrowser(url).ok());
  EXPECT_EQ(recorded(), url + "\n");
  EXPECT_NE(::access((dir_ + "/pwned").c_str(), F_OK), 0);
}

TEST_F(OpenerOnPath, OtherAddressesAreNotOpened) {
  Status st = openBrowser("file:///etc/passwd");
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.error().message(),
            "not opening \"file:///etc/passwd\": only http and https addresses are opened");
  std::this_thread::sleep_for(100ms);
  EXPECT_NE(::access((dir_ + "/args").c_str(), F_OK), 0);
}

}  // namespace
}  // namespace kt::cmd
