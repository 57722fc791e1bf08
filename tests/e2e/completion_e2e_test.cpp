// Shell completion as a user installs it: the README's lines for every new
// shell, pasted into that shell by an ordinary user in a fresh home, then Tab
// in a new interactive shell.
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/golden.h"
#include "support/kt_runner.h"
#include "support/pty_process.h"
#include "support/shell_screen.h"

namespace kt::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Wide enough that the README's lines fit on one row after a prompt, which
// holds the user and host names.
constexpr int kRows = 50;
constexpr int kColumns = 400;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The README's lines for every new shell, by the shell each installs for
// (the word after "kt completion"), as they stand: what a user pastes.
std::map<std::string, std::string> readmeLinesForEveryNewShell() {
  const std::string readme = readFile(fs::path(KT_SOURCE_DIR) / "README.md");
  std::map<std::string, std::string> lines;
  const auto heading = readme.find("For every new shell, once:\n\n");
  if (heading == std::string::npos) return lines;
  std::istringstream block(readme.substr(readme.find("\n\n", heading) + 2));
  for (std::string line; std::getline(block, line) && line.starts_with("    ");) {
    line.erase(0, 4);
    const auto command = line.find("kt completion ");
    if (command == std::string::npos) continue;
    std::string shell = line.substr(command + 14);
    lines[shell.substr(0, shell.find(' '))] = line;
  }
  return lines;
}

// The first word of the comment that ends the line, "" without one.
std::string commentWord(const std::string& line) {
  const auto at = line.rfind(" # ");
  if (at == std::string::npos) return "";
  const std::string comment = line.substr(at + 3);
  return comment.substr(0, comment.find_first_of(", "));
}

// Each shell's help gives the README's line for every new shell, without the
// comment that names the shell.
TEST(CompletionHelp, EachShellGivesTheReadmeLineForEveryNewShell) {
  KtRunner kt;
  const auto readme = readmeLinesForEveryNewShell();
  for (const std::string shell : {"bash", "zsh", "fish"}) {
    SCOPED_TRACE(shell);
    const auto r = kt.run({"completion", shell, "--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(compareGolden("e2e/golden/completion_" + shell + "_help.txt", r.out), "");
    ASSERT_TRUE(readme.contains(shell));
    std::string command = readme.at(shell).substr(0, readme.at(shell).rfind(" # "));
    command.erase(command.find_last_not_of(' ') + 1);
    EXPECT_NE(r.out.find("\t" + command + "\n"), std::string::npos) << command;
  }
}

std::string onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const fs::path candidate = fs::path(dir) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

// Who the shells run as: an ordinary user. Run as root (as CI does), the test
// starts them as nobody, for whom the system's folders are not writable.
struct User {
  uid_t uid;
  gid_t gid;
  std::string name;
};

User ordinaryUser() {
  if (::geteuid() != 0) {
    const passwd* me = ::getpwuid(::geteuid());
    return {::geteuid(), ::getegid(), me != nullptr ? me->pw_name : ""};
  }
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) return {0, 0, ""};
  return {nobody->pw_uid, nobody->pw_gid, nobody->pw_name};
}

// A temporary home that belongs to the user, removed with everything in it.
class FreshHome {
 public:
  explicit FreshHome(const User& user) : user_(user) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kt-shell-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  }
  ~FreshHome() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  FreshHome(const FreshHome&) = delete;
  FreshHome& operator=(const FreshHome&) = delete;

  const fs::path& path() const { return path_; }

  void write(const fs::path& relative, const std::string& text) const {
    fs::create_directories((path_ / relative).parent_path());
    std::ofstream(path_ / relative, std::ios::binary) << text;
  }
  // The built kt as bin/kt: a hard link where the file system allows one,
  // else a copy, so that the user can run it wherever the build tree lies.
  void addKt() const {
    fs::create_directories(path_ / "bin");
    std::error_code ec;
    fs::create_hard_link(KT_BINARY_PATH, path_ / "bin/kt", ec);
    if (ec) fs::copy_file(KT_BINARY_PATH, path_ / "bin/kt");
  }
  // Gives everything in the home to the user.
  void handOver() const {
    if (::geteuid() != 0) return;
    const auto own = [&](const fs::path& p) {
      if (::lchown(p.c_str(), user_.uid, user_.gid) != 0) throw std::runtime_error("lchown failed");
    };
    own(path_);
    for (const auto& entry : fs::recursive_directory_iterator(path_)) {
      // The hard link is kt itself, which stays root's.
      if (entry.path() != path_ / "bin/kt") own(entry.path());
    }
  }

 private:
  User user_;
  fs::path path_;
};

// One interactive shell on a pseudo-terminal, seen through its screen. The
// shell is killed with the session.
class ShellSession {
 public:
  ShellSession(PtyProcess process, char promptEnd)
      : process_(std::move(process)), promptEnd_(promptEnd) {}

  Screen screen() const { return shellScreen(process_.output(), kRows, kColumns); }
  // The screen's rows with text, for failure messages.
  std::string shown() const {
    std::string text;
    for (const std::string& row : screen().lines()) {
      if (!row.empty()) text += row + "\n";
    }
    return text;
  }

  bool waitUntil(const std::function<bool(const Screen&)>& done,
                 std::chrono::milliseconds timeout = 20s) {
    return process_.waitUntil(
        [&](const std::string& output) { return done(shellScreen(output, kRows, kColumns)); },
        timeout);
  }

  // Waits for an empty command line after the prompt; prompt() is then the
  // text before the cursor.
  bool waitForPrompt() {
    return waitUntil([&](const Screen& s) {
      const std::string left = beforeCursor(s);
      if (!left.ends_with(std::string{promptEnd_, ' '})) return false;
      if (s.row(s.cursorRow()).size() > left.size()) return false;
      prompt_ = left;
      return true;
    });
  }
  const std::string& prompt() const { return prompt_; }

  void press(std::string_view keys) { process_.send(keys); }

  // Types the keys at the prompt and waits until the line shows them.
  bool type(const std::string& keys) {
    process_.send(keys);
    return waitUntil([&](const Screen& s) { return beforeCursor(s) == prompt_ + keys; });
  }

  // Runs a command at the prompt: what it printed, one entry per row, once
  // the next prompt stands below it.
  std::vector<std::string> run(const std::string& command) {
    if (!type(command)) return {"(the command line never showed " + command + ")"};
    const Screen before = screen();
    const int commandRow = before.scrolledOff() + before.cursorRow();
    process_.send("\r");
    if (!waitForPrompt()) return {"(no prompt after " + command + ")"};
    const Screen after = screen();
    std::vector<std::string> printed;
    for (int r = commandRow + 1 - after.scrolledOff(); r < after.cursorRow(); ++r) {
      printed.push_back(after.row(r));
    }
    return printed;
  }

 private:
  PtyProcess process_;
  char promptEnd_;
  std::string prompt_;
};

struct ShellCase {
  std::string name;
  std::string shell;       // the program, and the word the README line's comment starts with
  char promptEnd;          // the last character of its default prompt
  std::string lastStatus;  // how the shell names the status of the last command
  std::string rcFile;      // in the home ("" for none), with the text of rcText
  std::string rcText;      // or of the file rcCopiedFrom names
  std::string rcCopiedFrom;
  // The XDG base directories set to folders of the home's own, which do not
  // exist yet; without it they are unset.
  bool xdgDirectoriesSet;
};

void PrintTo(const ShellCase& c, std::ostream* os) {
  *os << c.name;
}

class CompletionInstall : public ::testing::TestWithParam<ShellCase> {};

TEST_P(CompletionInstall, ReadmeLinesThenTabInANewShellCompletes) {
  const ShellCase& c = GetParam();
  const std::string shellPath = onPath(c.shell);
  if (shellPath.empty()) GTEST_SKIP() << c.shell << " is not installed";
  if (c.shell == "bash") {
    if (!fs::exists("/usr/share/bash-completion/bash_completion")) {
      GTEST_SKIP() << "bash-completion is not installed";
    }
  }
  if (!c.rcCopiedFrom.empty() && !fs::exists(c.rcCopiedFrom)) {
    GTEST_SKIP() << "no " << c.rcCopiedFrom << " to start the home with";
  }
  const auto readme = readmeLinesForEveryNewShell();
  ASSERT_TRUE(readme.contains(c.shell)) << "README has no line for every new " << c.shell;
  const std::string line = readme.at(c.shell);
  EXPECT_EQ(commentWord(line), c.shell) << "the line is not marked with its shell: " << line;

  const User user = ordinaryUser();
  ASSERT_FALSE(user.name.empty()) << "no ordinary user to run the shells as";
  FreshHome home(user);
  home.addKt();
  if (!c.rcFile.empty()) {
    home.write(c.rcFile, c.rcCopiedFrom.empty() ? c.rcText : readFile(c.rcCopiedFrom));
  }
  // fish starts a scan of the man pages in the background unless this folder
  // exists; the scan would outlive the test.
  const fs::path data = c.xdgDirectoriesSet ? fs::path("xdg/data") : fs::path(".local/share");
  if (c.shell == "fish") fs::create_directories(home.path() / data / "fish/generated_completions");
  home.handOver();

  // The shell's whole environment: nothing of the test process's own reaches
  // it. The machine's start-up files under /etc are read, as for any user.
  std::vector<std::string> env = {
      "HOME=" + home.path().string(),
      "PATH=" + (home.path() / "bin").string() + ":/usr/local/bin:/usr/bin:/bin",
      "TERM=xterm-256color",
      "LANG=C.UTF-8",
      "SHELL=" + shellPath,
      "USER=" + user.name,
      "LOGNAME=" + user.name,
  };
  if (c.xdgDirectoriesSet) {
    for (const std::string dir : {"CONFIG", "DATA", "CACHE", "STATE"}) {
      std::string lower = dir;
      for (char& ch : lower) ch = static_cast<char>(std::tolower(ch));
      env.push_back("XDG_" + dir + "_HOME=" + (home.path() / "xdg" / lower).string());
    }
  }
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* v = std::getenv(name)) env.push_back(std::string(name) + "=" + v);
  }

  std::vector<std::string> argv;
  if (::geteuid() == 0) {
    const std::string setpriv = onPath("setpriv");
    ASSERT_FALSE(setpriv.empty()) << "setpriv (util-linux) is needed to run the shells as nobody";
    argv = {setpriv, "--reuid=" + std::to_string(user.uid), "--regid=" + std::to_string(user.gid),
            "--clear-groups"};
  }
  argv.push_back(shellPath);

  std::vector<char*> args, envp;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string cwd = home.path().string();
  ShellSession session(PtyProcess::fork(
                           [&]() -> std::string {
                             if (::chdir(cwd.c_str()) != 0) return "chdir failed";
                             ::execve(args[0], args.data(), envp.data());
                             return "execve failed";
                           },
                           {.columns = kColumns, .rows = kRows}),
                       c.promptEnd);

  ASSERT_TRUE(session.waitForPrompt()) << session.shown();
  EXPECT_EQ(session.run(line), std::vector<std::string>{}) << session.shown();
  EXPECT_EQ(session.run("echo \"[status " + c.lastStatus + "]\""),
            std::vector<std::string>{"[status 0]"})
      << session.shown();

  // A new interactive shell in its place reads the start-up files again.
  session.run("exec " + shellPath);
  ASSERT_TRUE(session.type("kt mem")) << session.shown();
  const std::string completed = session.prompt() + "kt members";
  session.press("\t");
  EXPECT_TRUE(session.waitUntil([&](const Screen& s) {
    const std::string left = beforeCursor(s);
    return left.substr(0, left.find_last_not_of(' ') + 1) == completed;
  })) << session.shown();
}

INSTANTIATE_TEST_SUITE_P(
    Shells, CompletionInstall,
    ::testing::Values(
        // The .bashrc Debian gives a new user loads bash-completion.
        ShellCase{"bash", "bash", '$', "$?", ".bashrc", "", "/etc/skel/.bashrc", false},
        ShellCase{"bashWithXdgDirectories", "bash", '$', "$?", ".bashrc", "", "/etc/skel/.bashrc",
                  true},
        ShellCase{"zsh", "zsh", '%', "$?", ".zshrc", "autoload -U compinit; compinit\n", "", false},
        ShellCase{"fish", "fish", '>', "$status", "", "", "", false},
        ShellCase{"fishWithXdgDirectories", "fish", '>', "$status", "", "", "", true}),
    [](const ::testing::TestParamInfo<ShellCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kt::testing
