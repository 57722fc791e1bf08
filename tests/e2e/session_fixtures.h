#pragma once
// Shared pieces of the sign-in, identity, organization and configuration tests:
// stored profiles, session answers, a stand-in browser opener and reading back
// what kt saved.
#include <gtest/gtest.h>
#include <sys/stat.h>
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
  }

  // The recorded arguments, waiting up to wait for the opener to finish; ""
  // when it did not run.
  std::string recorded(std::chrono::milliseconds wait = std::chrono::seconds(2)) const {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
      if (fileExists(dir_ + "/args")) return readFileText(dir_ + "/args");
      if (std::chrono::steady_clock::now() > deadline) return "";
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

 private:
  std::string dir_;
};

}  // namespace kt::testing
