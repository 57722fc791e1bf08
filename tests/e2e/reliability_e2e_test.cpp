// kt as an unlucky user meets it: saves killed part-way, several kt processes
// saving at once, a stored format kt cannot print, cookies over plain http,
// names that would reorder the terminal line, --data nested without end and
// standard output that takes nothing (a full disk, a closed descriptor, a
// reader that went away).
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "config/config.h"
#include "e2e/member_answers.h"
#include "output/style.h"
#include "output/table.h"
#include "support/group_e2e.h"
#include "support/kt_runner.h"
#include "support/raw_server.h"

namespace kt::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr const char* kSession = kOneOrgSession;
constexpr const char* kListPath = kListMembersPath;
constexpr const char* kGetPath = kGetMemberPath;

unsigned modeOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

// Names in the configuration directory that a save uses for its copies.
std::vector<std::string> temporaries(const KtRunner& kt) {
  std::vector<std::string> out;
  if (!fs::exists(kt.configDir())) return out;
  for (const auto& e : fs::directory_iterator(kt.configDir())) {
    const std::string name = e.path().filename().string();
    if (name.find(".tmp-") != std::string::npos) out.push_back(name);
  }
  return out;
}

// The file as the next start reads it; fails the test when it does not parse.
config::FileConfig parsedConfig(const KtRunner& kt) {
  auto file = config::unmarshalFileConfig(kt.readConfig());
  EXPECT_TRUE(file.ok()) << (file.ok() ? "" : file.error().message()) << "\n" << kt.readConfig();
  return file.ok() ? *file : config::FileConfig{};
}

const std::string kOldConfig =
    "profiles:\n"
    "    default:\n"
    "        base_url: \"https://app.example/\"\n"
    "        session_cookies:\n"
    "            - name: \"sid\"\n"
    "              value: \"s3cret\"\n"
    "        account_email: \"old@x.test\"\n"
    "        output: \"card\"\n"
    "        theme: dark\n"
    "    work:\n"
    "        base_url: \"https://work.example/\"\n"
    "editor: vim\n";

// ---- saves killed part-way ------------------------------------------------------

// The old file as kt writes its files: mode 0600.
void writeOldConfig(const KtRunner& kt) {
  kt.writeConfig(kOldConfig);
  fs::permissions(kt.configPath(), fs::perms(0600));
}

// What a save must leave whatever moment it is killed: a file that parses,
// with the old profile or the new one (nothing else lost), mode 0600.
void expectOldOrNew(const KtRunner& kt, const std::set<std::string>& emails) {
  const config::FileConfig file = parsedConfig(kt);
  ASSERT_EQ(file.Profiles.count("default"), 1u) << kt.readConfig();
  const config::Profile& p = file.Profiles.at("default");
  EXPECT_EQ(emails.count(p.AccountEmail), 1u) << p.AccountEmail;
  EXPECT_EQ(p.Output, "card");
  ASSERT_EQ(p.SessionCookies.size(), 1u);
  EXPECT_EQ(p.SessionCookies[0].Value, "s3cret");
  EXPECT_EQ(p.Unknown, (config::UnknownKeys{{"theme", "dark"}}));
  EXPECT_EQ(file.Profiles.count("work"), 1u);
  EXPECT_EQ(file.Unknown, (config::UnknownKeys{{"editor", "vim"}}));
  EXPECT_EQ(modeOf(kt.configPath()), 0600u);
}

TEST(KilledSave, AtEveryStepLeavesTheOldFileOrTheNewOne) {
  const std::vector<std::string> steps = {"created", "written", "synced", "closed", "renamed"};
  for (const auto& step : steps) {
    SCOPED_TRACE("killed once " + step);
    KtRunner kt;
    kt.setProgram(KT_PROBE_PATH);
    writeOldConfig(kt);
    kt.setEnv("KT_PROBE_KILL_AT", step);
    const auto r = kt.run({"config", "set", "account_email", "new@x.test"});
    EXPECT_EQ(r.exitCode, 128 + SIGKILL) << r.err;
    expectOldOrNew(kt, {"old@x.test", "new@x.test"});
    const std::string email = parsedConfig(kt).Profiles["default"].AccountEmail;
    EXPECT_EQ(email, step == "renamed" ? "new@x.test" : "old@x.test");
    // Until the rename, the killed save's copy is still there; the next save
    // removes it and leaves none of its own.
    EXPECT_EQ(temporaries(kt).size(), step == "renamed" ? 0u : 1u);
    kt.setEnv("KT_PROBE_KILL_AT", std::nullopt);
    const auto next = kt.run({"config", "set", "account_email", "next@x.test"});
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_THAT(temporaries(kt), IsEmpty());
    expectOldOrNew(kt, {"next@x.test"});
  }
}

TEST(KilledSave, TheFirstSaveKilledLeavesNoFileOrAWholeOne) {
  for (const auto* step : {"created", "written", "synced", "closed", "renamed"}) {
    SCOPED_TRACE(step);
    KtRunner kt;
    kt.setProgram(KT_PROBE_PATH);
    kt.setEnv("KT_PROBE_KILL_AT", step);
    EXPECT_EQ(kt.run({"config", "set", "output", "json"}).exitCode, 128 + SIGKILL);
    if (std::string_view(step) == "renamed") {
      EXPECT_EQ(parsedConfig(kt).Profiles["default"].Output, "json");
      EXPECT_EQ(modeOf(kt.configPath()), 0600u);
    } else {
      EXPECT_FALSE(fs::exists(kt.configPath()));
    }
  }
}

TEST(KilledSave, SIGKILLAtRandomMomentsNeverLosesTheFile) {
  KtRunner kt;
  writeOldConfig(kt);
  // How long one save takes here sets the range of the kill times; the
  // assertions below hold whatever the timing.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(kt.run({"config", "set", "account_email", "old@x.test"}).exitCode, 0);
  const auto once = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  std::mt19937 random(21);
  std::uniform_int_distribution<long> delay(0, once.count() * 5 / 4);

  constexpr int kRounds = 200;
  int killed = 0, finished = 0;
  std::string previous = "old@x.test";
  for (int i = 0; i < kRounds; ++i) {
    SCOPED_TRACE(i);
    const std::string email = fmt::format("e{}@x.test", i);
    const pid_t pid = kt.start({"config", "set", "account_email", email});
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(pid, SIGKILL);
    const int code = KtRunner::wait(pid);
    ASSERT_TRUE(code == 0 || code == 128 + SIGKILL) << code;
    (code == 0 ? finished : killed)++;
    if (!fs::exists(kt.configPath())) FAIL() << "config.yaml is gone";
    expectOldOrNew(kt, {previous, email});
    if (::testing::Test::HasFailure()) return;
    previous = parsedConfig(kt).Profiles["default"].AccountEmail;
  }
  ASSERT_EQ(kt.run({"config", "set", "output", "card"}).exitCode, 0);
  EXPECT_THAT(temporaries(kt), IsEmpty());
  std::printf(
      "kills survived: %d of %d rounds killed kt (%d finished first), file whole each time\n",
      killed, kRounds, finished);
}

// ---- saves at the same time -------------------------------------------------------

TEST(ParallelSaves, EveryProcessKeepsItsChange) {
  constexpr int kRounds = 15;
  int kept = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    KtRunner kt;
    kt.writeConfig(kOldConfig);
    const std::vector<std::pair<std::string, std::string>> changes = {
        {"base_url", fmt::format("https://r{}.example/", round)},
        {"account_email", fmt::format("r{}@x.test", round)},
        {"organization_id", fmt::format("org-r{}", round)},
        {"output", "json"}};
    std::vector<pid_t> pids;
    for (const auto& [key, value] : changes)
      pids.push_back(kt.start({"config", "set", key, value}));
    for (pid_t pid : pids) EXPECT_EQ(KtRunner::wait(pid), 0);
    const config::FileConfig file = parsedConfig(kt);
    const config::Profile& p = file.Profiles.at("default");
    kept += (p.BaseURL == changes[0].second) + (p.AccountEmail == changes[1].second) +
            (p.OrganizationID == changes[2].second) + (p.Output == changes[3].second);
    EXPECT_EQ(p.BaseURL, changes[0].second);
    EXPECT_EQ(p.AccountEmail, changes[1].second);
    EXPECT_EQ(p.OrganizationID, changes[2].second);
    EXPECT_EQ(p.Output, changes[3].second);
    // Nothing else was lost on the way.
    EXPECT_EQ(p.SessionCookies.size(), 1u);
    EXPECT_EQ(file.Unknown, (config::UnknownKeys{{"editor", "vim"}}));
    EXPECT_THAT(temporaries(kt), IsEmpty());
  }
  std::printf("parallel saves kept: %d of %d\n", kept, kRounds * 4);
}

// ---- the stored output format -------------------------------------------------------

TEST(StoredOutputFormat, OnlyPrintableFormatsAreStoredAndABadOneCanBeRepaired) {
  KtRunner kt;
  kt.writeConfig(kOldConfig);
  for (const auto* bad : {"bogus", "JSON", " json", "yaml"}) {
    SCOPED_TRACE(bad);
    const auto r = kt.run({"config", "set", "output", bad});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err,
              fmt::format("  ✗ invalid output format \"{}\": must be table, json, or card\n", bad));
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(kt.readConfig(), kOldConfig);
  }
  // A value written by hand (or by an older kt) stops the other commands...
  kt.writeConfig("profiles:\n    default:\n        output: \"bogus\"\n");
  auto r = kt.run({"members", "list"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "  ✗ invalid output format \"bogus\": must be table, json, or card\n");
  // ...but not the config commands, so that it can be seen and set right.
  r = kt.run({"config", "show"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("Output Format:         bogus\n"));
  r = kt.run({"config", "set", "output", "table"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "  ✓ Set output = table\n");
  r = kt.run({"members", "list"});
  EXPECT_EQ(r.err, "  ✗ not authenticated — run 'kt auth login'\n");
}

// The empty value is the state with no preference: once set, an output
// preference can be cleared again, and every command then prints a table.
TEST(StoredOutputFormat, TheEmptyValueClearsThePreference) {
  RawServer server;
  server.on("/api/session/", RawAnswer::http(200, kSession));
  server.on(kListPath, RawAnswer::http(200, R"({"data":[{"id":"m1","status":0,"roles":[],
    "account_id":"a1","account":{"id":"a1","email":"pat@example.com","full_name":"Pat"}}]})"));
  KtRunner kt(server.baseURL());
  kt.setEnv("KESTRINE_SESSION_COOKIE", "kestrine_session=abc");
  kt.writeConfig("profiles:\n    default:\n        output: \"json\"\n");
  auto r = kt.run({"members", "list"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, ::testing::StartsWith("[\n"));

  r = kt.run({"config", "set", "output", ""});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "  ✓ Set output = \n");
  EXPECT_EQ(parsedConfig(kt).Profiles["default"].Output, "");
  EXPECT_THAT(kt.readConfig(), Not(HasSubstr("output")));

  r = kt.run({"members", "list"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto table = output::NewTable({"ID", "NAME", "ROLES", "JOB TITLE", "ORG UNIT", "MANAGER"});
  table.AddRow({"m1", "Pat", "-", "-", "-", "-"});
  EXPECT_EQ(r.out, "\n" + table.Render(output::ColorProfile::Plain) + "  1 member(s)\n\n");
  r = kt.run({"config", "show"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("  Output Format:         table\n"));
}

// ---- cookies over plain http ----------------------------------------------------------

// The Cookie headers that reached the server, one per request.
std::vector<std::string> cookiesSent(const RawServer& server) {
  std::vector<std::string> out;
  for (const auto& r : server.requests()) out.push_back(r.header("Cookie"));
  return out;
}

std::string profileWith(const std::string& baseURL) {
  return "profiles:\n"
         "    default:\n"
         "        base_url: \"" +
         baseURL +
         "\"\n"
         "        session_cookies:\n"
         "            - name: \"sid\"\n"
         "              value: \"s3cret\"\n"
         "              secure: true\n"
         "            - name: \"pref\"\n"
         "              value: \"dark\"\n";
}

TEST(SecureCookies, StayBehindOverPlainHttpToAHostThatIsNotLoopback) {
  RawServer server;
  server.on("/api/session/", RawAnswer::http(200, kSession));
  server.on(kListPath, RawAnswer::http(200, R"({"data":[]})"));
  {
    // The platform at http://kestrine.test, reached through a proxy that is
    // really this test's server: whatever the proxy reads, the network reads.
    KtRunner kt;
    kt.writeConfig(profileWith("http://kestrine.test"));
    kt.setEnv("http_proxy", server.baseURL());
    const auto r = kt.run({"members", "list"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_THAT(server.requests()[0].requestLine, HasSubstr("http://kestrine.test/api/session/"));
    // Both clients, the session one and the API one, leave the Secure cookie out.
    EXPECT_EQ(cookiesSent(server), (std::vector<std::string>{"pref=dark", "pref=dark"}));
    // It stays stored for an https address.
    ASSERT_EQ(parsedConfig(kt).Profiles["default"].SessionCookies.size(), 2u);
  }
  {
    KtRunner kt;
    kt.writeConfig(profileWith(server.baseURL()));
    const auto r = kt.run({"members", "list"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto sent = cookiesSent(server);
    ASSERT_EQ(sent.size(), 4u);
    // To loopback, as in development, everything goes.
    EXPECT_EQ(sent[2], "sid=s3cret; pref=dark");
    EXPECT_EQ(sent[3], "sid=s3cret; pref=dark");
  }
}

// ---- names that would drive the terminal -------------------------------------------------

TEST(HumanOutput, BidirectionalControlsInNamesAreReplaced) {
  RawServer server;
  server.on("/api/session/", RawAnswer::http(200, kSession));
  const std::string member =
      R"({"data":{"id":"m1","status":0,"account":{"id":"a1","full_name":"Pat \u202egnp.exe"}}})";
  server.on(kGetPath, RawAnswer::http(200, member));
  KtRunner kt(server.baseURL());
  kt.setEnv("KESTRINE_SESSION_COOKIE", "kestrine_session=abc");
  auto r = kt.run({"members", "get", "m1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("  Name:                  Pat ?gnp.exe\n"));
  EXPECT_THAT(r.out, Not(HasSubstr("\u202e")));
  // JSON output is data, unchanged.
  r = kt.run({"members", "get", "m1", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("Pat \u202egnp.exe"));
}

// ---- --data nested without end --------------------------------------------------------------

TEST(NestedData, IsRefusedBeforeAnyRequest) {
  RawServer server;
  server.on("/api/session/", RawAnswer::http(200, kSession));
  KtRunner kt(server.baseURL());
  kt.setEnv("KESTRINE_SESSION_COOKIE", "kestrine_session=abc");
  // One argument holds at most 128 KiB on Linux.
  for (std::size_t levels : {10'000u, 60'000u}) {
    SCOPED_TRACE(levels);
    const std::string data =
        R"({"account_id":)" + std::string(levels, '[') + std::string(levels, ']') + "}";
    const auto r = kt.run({"members", "create", "--data", data});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "  ✗ invalid --data JSON: invalid JSON: exceeded max nesting depth\n");
    EXPECT_EQ(r.out, "");
  }
  for (const auto& req : server.requests())
    EXPECT_NE(req.path, "/api/v1/o/org-1/organizations/create-member");
}

// ---- standard output that takes nothing ------------------------------------------------

class FailedStandardOutput : public GroupE2ETest {
 protected:
  FailedStandardOutput() : GroupE2ETest("organizations") {
    constexpr char kMember[] = R"({"id":"m1","status":0,"roles":["member"],"account_id":"a1",
      "account":{"id":"a1","email":"pat@example.com","full_name":"Pat Example"}})";
    answer("list-members", fmt::format(R"({{"data":[{}]}})", kMember));
    answer("get-member", fmt::format(R"({{"data":{}}})", kMember));
  }
};

TEST_F(FailedStandardOutput, FailsTheCommandOnceInEveryFormatButNotForAReaderThatLeft) {
  const std::vector<std::vector<std::string>> commands = {
      {"members", "list"},
      {"members", "list", "--output", "card"},
      {"members", "get", "m1"},
      {"members", "list", "--output", "json"},
      {"members", "get", "m1", "--output", "json"},
      {"members", "--help"},
  };
  struct Target {
    const char* name;
    StandardOutput where;
    int exitCode;
    std::string err;
  };
  const std::string failed = "  ✗ write to standard output failed\n";
  const std::vector<Target> targets = {
      {"full device", StandardOutput::FullDevice, 1, failed},
      {"closed", StandardOutput::Closed, 1, failed},
      // kt ends on SIGPIPE, as any program writing to a pipe nobody reads.
      {"reader gone", StandardOutput::ReaderGone, 128 + SIGPIPE, ""},
      {"reader gone, SIGPIPE ignored", StandardOutput::ReaderGoneSigpipeIgnored, 1, ""},
  };
  for (const auto& args : commands) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(args, " ")));
    const auto normal = kt.run(args);
    ASSERT_EQ(normal.exitCode, 0) << normal.err;
    ASSERT_NE(normal.out, "");
    for (const auto& t : targets) {
      SCOPED_TRACE(t.name);
      const auto r = kt.runWithStdout(args, t.where);
      EXPECT_EQ(r.exitCode, t.exitCode);
      EXPECT_EQ(r.err, t.err);
    }
  }
}

}  // namespace
}  // namespace kt::testing
