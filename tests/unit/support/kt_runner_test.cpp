/*
 * Tests KtRunner, which starts kt, or any program set with setProgram, in a temporary home with a
 * controlled environment. It feeds the program input and captures its exit code, standard output
 * and standard error. The shell helper swaps in /bin/sh so the test can see exactly what the child
 * receives.
 */
#include "support/kt_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kt::testing {
namespace {

namespace fs = std::filesystem;

// Runs /bin/sh in kt's place, to see what kt would get.
KtResult shell(KtRunner& runner, const std::string& script, const std::string& input = "") {
  runner.setProgram("/bin/sh");
  return runner.run({"-c", script}, input);
}

TEST(KtRunner, GivesAFreshIsolatedEnvironment) {
  // These are set in this process to show that the runner drops them. They are unset right after
  // the run, so later tests never see them.
  setenv("http_proxy", "http://proxy.invalid:1", 1);
  setenv("NO_COLOR", "1", 1);
  setenv("TERM", "xterm-256color", 1);
  setenv("KESTRINE_SESSION_COOKIE", "leaked=1", 1);
  KtRunner runner("http://127.0.0.1:9");
  auto r = shell(
      runner,
      "echo \"$HOME|$XDG_CONFIG_HOME|$KESTRINE_BASE_URL|$NO_PROXY|$no_proxy|"
      "${http_proxy-unset}|${NO_COLOR-unset}|${TERM-unset}|${KESTRINE_SESSION_COOKIE-unset}\"");
  unsetenv("http_proxy");
  unsetenv("NO_COLOR");
  unsetenv("TERM");
  unsetenv("KESTRINE_SESSION_COOKIE");
  EXPECT_EQ(r.exitCode, 0);
  // HOME is the runner's own directory and XDG_CONFIG_HOME is its .config, while both spellings of
  // NO_PROXY name the loopback hosts.
  EXPECT_EQ(r.out, runner.home() + "|" + runner.home() + "/.config|http://127.0.0.1:9|" +
                       "127.0.0.1,localhost|127.0.0.1,localhost|unset|unset|unset|unset\n");

  KtRunner noBase;
  EXPECT_EQ(shell(noBase, "echo ${KESTRINE_BASE_URL-unset}").out, "unset\n");
  EXPECT_NE(noBase.home(), runner.home());
}

TEST(KtRunner, CapturesLargeOutputsSeparatelyWhileFeedingInput) {
  KtRunner runner;
  // Fills standard error first, then echoes a large input: a runner that wrote
  // all input first or drained one stream at a time would block here.
  const std::string input(3 << 20, 'i');
  // 3 MiB in and 2,000,000 bytes out are larger than pipe buffers; exit 7 checks that the status
  // is passed through.
  auto r = shell(runner, "head -c 2000000 /dev/zero | tr '\\0' e >&2; cat; exit 7", input);
  EXPECT_EQ(r.exitCode, 7);
  EXPECT_EQ(r.err.size(), 2000000u);
  EXPECT_EQ(r.err.find_first_not_of('e'), std::string::npos);
  EXPECT_EQ(r.out, input);
}

TEST(KtRunner, SurvivesAChildThatIgnoresItsInput) {
  KtRunner runner;
  // The child exits without reading 1 MiB of input, so the runner's writes hit a closed pipe and
  // must not end the test.
  auto r = shell(runner, "echo done", std::string(1 << 20, 'x'));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "done\n");
}

TEST(KtRunner, ConfigFilesLiveInTheTemporaryHome) {
  std::string home;
  {
    KtRunner runner;
    home = runner.home();
    EXPECT_EQ(runner.configPath(), home + "/.config/kestrine-cli/config.yaml");
    EXPECT_EQ(runner.readConfig(), "");
    runner.writeConfig("profiles: {}\n");
    EXPECT_EQ(shell(runner, "cat \"$XDG_CONFIG_HOME/kestrine-cli/config.yaml\"").out,
              "profiles: {}\n");

    const std::string bin = home + "/bin";
    fs::create_directories(bin);
    // The temporary stream is closed at the end of this statement, so the script is complete
    // before it is made executable and run.
    std::ofstream(bin + "/xdg-open") << "#!/bin/sh\necho opened \"$1\"\n";
    fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
    runner.prependPath(bin);
    runner.setEnv("EXTRA", "1");
    EXPECT_EQ(shell(runner, "xdg-open https://x; echo $EXTRA").out, "opened https://x\n1\n");
  }
  // Leaving the scope destroyed the runner, and with it its temporary home.
  EXPECT_FALSE(fs::exists(home));
}

TEST(KtRunner, RunsTheBuiltKt) {
  KtRunner runner;
  auto r = runner.run({"--version"});
  EXPECT_TRUE(r.exitCode >= 0 && r.exitCode < 128) << r.exitCode;  // ran and ended by itself
}

}  // namespace
}  // namespace kt::testing
