#pragma once
// Shared pieces of the sign-in, identity, organization and configuration tests:
// stored profiles, session answers, a stand-in browser opener and reading back
// what kt saved.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "config/config.h"
#include "support/kt_runner.h"

namespace kt::testing {

inline std::string readFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline bool fileExists(const std::string& path) {
  return std::filesystem::exists(path);
}

// A signed-in profile: one session cookie and the given extra keys (each line
// already indented for the profile, e.g. "        organization_id: \"org-1\"\n").
inline std::string signedInConfig(const std::string& extra = "") {
  return "profiles:\n"
         "    default:\n"
         "        base_url: \"https://stale.example/\"\n"
         "        session_cookies:\n"
         "            - name: \"kt_session\"\n"
         "              value: \"s3cret\"\n"
         "        account_email: \"ada@example.com\"\n" +
         extra;
}

// The profile "default" that kt left in the configuration file.
inline config::Profile savedProfile(const KtRunner& kt) {
  auto file = config::unmarshalFileConfig(kt.readConfig());
  EXPECT_TRUE(file.ok()) << (file.ok() ? "" : file.error().message());
  if (!file.ok()) return {};
  auto it = file->Profiles.find("default");
  EXPECT_NE(it, file->Profiles.end()) << kt.readConfig();
  return it == file->Profiles.end() ? config::Profile{} : it->second;
}

// A membership of the session answer.
inline std::string membershipJSON(const std::string& memberID, const std::string& orgID,
                                  const std::string& orgName, int purpose = 0,
                                  const std::string& roles = R"(["member"])") {
  return R"({"id":")" + memberID + R"(","status":0,"roles":)" + roles + R"(,"organization_id":")" +
         orgID + R"(","organization":{"id":")" + orgID + R"(","name":")" + orgName +
         R"(","purpose":)" + std::to_string(purpose) + "}}";
}

// The session endpoint's answer for Ada with the given memberships (a JSON
// list, or "" for none sent).
inline std::string sessionJSON(const std::string& members,
                               const std::string& email = "ada@example.com") {
  std::string data =
      R"({"account":{"id":"acc-1","full_name":"Ada Lovelace","email":")" + email + R"(","kind":0})";
  if (!members.empty()) data += R"(,"members":)" + members;
  data += R"(,"impersonation":null})";
  return R"({"data":)" + data + "}";
}

// A program named xdg-open, put first on kt's PATH, that records the
// arguments it was started with, one per line.
class BrowserStandIn {
 public:
  explicit BrowserStandIn(KtRunner& kt) : dir_(kt.home() + "/bin") {
    std::filesystem::create_directories(dir_);
    const std::string script = dir_ + "/xdg-open";
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                          << dir_ << "/args.tmp\"\nmv \"" << dir_ << "/args.tmp\" \"" << dir_
                          << "/args\"\n";
    ::chmod(script.c_str(), 0755);
    kt.prependPath(dir_);
    // kt does not wait for the opener: when kt exits, the processes it leaves
    // come to this process, where startedAny() finds them. What earlier tests
    // left is reaped first.
    EXPECT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    reapAll();
  }

  // Whether the runs of kt that ended since the last call (or since this was
  // made) started any program, the opener included; waits for those to end.
  // Call it only while no kt runs.
  bool startedAny() { return reapAll() > 0; }

  // The recorded arguments once the opener has ended; "" when it did not run.
  std::string recorded() {
    reapAll();
    return readFileText(dir_ + "/args");
  }

 private:
  static int reapAll() {
    int reaped = 0;
    while (::waitpid(-1, nullptr, 0) > 0) ++reaped;
    return reaped;
  }

  std::string dir_;
};

}  // namespace kt::testing
