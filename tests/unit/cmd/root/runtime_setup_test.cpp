/*
 * Tests the pre-run set-up that loads the profile from a config store and fills the Runtime. From
 * flags or the profile it sets the output format, the organization, the active config and the
 * session and API clients, which are built only when both a base URL and cookies exist. It also
 * covers the helpers that write back to the store later, for impersonation, the reconciled
 * organization and renewed cookies, and what each leaves in memory when the write fails.
 * MemoryStore keeps the profile in memory and counts saves. The fixture runs a freshly built root
 * with no subcommand, so the pre-run step sees the given flags.
 */
#include "cmd/root/runtime_setup.h"

#include <gtest/gtest.h>

#include "api/client.h"
#include "cli/command.h"
#include "cmd/kit/client_setup.h"
#include "cmd/root/root.h"
#include "config/config.h"
#include "core/build_config.h"
#include "http/session.h"
#include "output/io.h"

namespace kt::cmd {
namespace {

// A store that keeps the profile in memory and counts the writes.
class MemoryStore : public config::Store {
 public:
  config::Profile profile;
  // When set, Load returns this error instead of the profile.
  std::optional<Error> loadError;
  // When set, Save returns this error and leaves profile and saves untouched.
  std::optional<Error> saveError;
  // Counts successful saves only; loading never adds to it.
  int saves = 0;

  Status ClearPendingLogin() override { return {}; }
  Status ClearSession() override { return {}; }
  Result<config::Config> Load() override {
    if (loadError) return *loadError;
    return config::Config{profile, "/mem/config.yaml"};
  }
  Result<std::optional<config::PendingLogin>> LoadPendingLogin() override {
    return std::optional<config::PendingLogin>();
  }
  Status Save(const config::Profile& p) override {
    if (saveError) return *saveError;
    ++saves;
    profile = p;
    return {};
  }
  Status SavePendingLogin(const config::PendingLogin&) override { return {}; }
  // The change is applied to a copy and then saved, so a failed save leaves the stored profile as
  // it was.
  Status UpdateField(const std::function<void(config::Profile&)>& change) override {
    config::Profile p = profile;
    change(p);
    return Save(p);
  }
};

class RuntimeSetup : public ::testing::Test {
 protected:
  RuntimeSetup() {
    rt.io = output::IO::buffered();
    rt.configStore = store;
  }
  // Runs the root (which prints its help) so that the pre-run step sees the flags.
  Status run(const cli::Args& args) {
    auto root = newRootCommand(rt);
    return cli::execute(*root, args, *rt.io);
  }
  static config::Profile signedIn() {
    config::Profile p;
    p.BaseURL = "https://app.example/";
    // The single cookie "sid=1" is what the API client's Cookie header is later expected to hold
    // verbatim.
    p.SessionCookies = config::ParseCookieHeader("sid=1");
    return p;
  }
  Runtime rt;
  std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
};

// With no flags, the profile settles the output and organization, and organizationFromFlag stays
// false to record that the value came from the profile.
TEST_F(RuntimeSetup, ProfileSettlesWhatTheCommandLineLeavesOpen) {
  store->profile.Output = "card";
  store->profile.OrganizationID = "o1";
  ASSERT_TRUE(run({}));
  EXPECT_EQ(outputFormatName(rt.outputFormat), "card");
  EXPECT_EQ(rt.organizationFlag, "o1");
  EXPECT_FALSE(rt.organizationFromFlag);
  ASSERT_TRUE(rt.activeConfig);
  EXPECT_EQ(rt.activeConfig->profile.OrganizationID, "o1");
  EXPECT_EQ(store->saves, 0);  // loading writes nothing
}

// A flag given on the command line overrides the profile even when its value is empty. The
// profile's invalid "bogus" output raises no error because --output replaced it.
TEST_F(RuntimeSetup, CommandLineWinsEvenWhenEmpty) {
  store->profile.Output = "bogus";
  store->profile.OrganizationID = "o1";
  ASSERT_TRUE(run({"--output", "table", "--organization", ""}));
  EXPECT_EQ(outputFormatName(rt.outputFormat), "table");
  EXPECT_EQ(rt.organizationFlag, "");
  EXPECT_TRUE(rt.organizationFromFlag);
}

// Format names are case-sensitive, so "JSON" fails. The failure comes after the config is loaded
// but before any client is built.
TEST_F(RuntimeSetup, InvalidFormatFailsWithTheConfigurationLoaded) {
  auto st = run({"--output", "JSON"});
  ASSERT_FALSE(st);
  EXPECT_EQ(st.error().message(), "invalid output format \"JSON\": must be table, json, or card");
  EXPECT_TRUE(rt.activeConfig);
  EXPECT_FALSE(rt.sessionClient);
}

// A load failure comes back without an added prefix and leaves no active config.
TEST_F(RuntimeSetup, LoadErrorIsReturnedUnchanged) {
  store->loadError = Error("parsing config file: broken");
  auto st = run({});
  ASSERT_FALSE(st);
  EXPECT_EQ(st.error().message(), "parsing config file: broken");
  EXPECT_FALSE(rt.activeConfig);
}

// A base URL alone builds neither client. With cookies too, both clients take the base URL without
// its trailing slash and the impersonated ID trimmed of spaces. The API client also sends the
// cookies and a user agent of "kt/" plus the build version. The client made without impersonation
// lacks that header.
TEST_F(RuntimeSetup, ClientsNeedBothBaseURLAndCookies) {
  store->profile.BaseURL = "https://app.example/";
  ASSERT_TRUE(run({}));
  EXPECT_FALSE(rt.sessionClient);
  EXPECT_FALSE(rt.apiClient);

  store->profile = signedIn();
  store->profile.ImpersonatedMemberID = " m9 ";
  ASSERT_TRUE(run({}));
  ASSERT_TRUE(rt.sessionClient);
  ASSERT_TRUE(rt.apiClient);
  EXPECT_EQ(rt.sessionClient->BaseURL(), "https://app.example");
  EXPECT_EQ(rt.sessionClient->Version(), build::kVersion);
  EXPECT_EQ(rt.sessionClient->Headers().at("X-Impersonate-Member-Id"),
            std::vector<std::string>{"m9"});
  EXPECT_EQ(rt.apiClient->BaseURL, "https://app.example");
  EXPECT_EQ(rt.apiClient->Header.at("Cookie"), std::vector<std::string>{"sid=1"});
  EXPECT_EQ(rt.apiClient->Header.at("X-Impersonate-Member-Id"), std::vector<std::string>{"m9"});
  EXPECT_EQ(rt.apiClient->Header.at("User-Agent"),
            std::vector<std::string>{std::string("kt/") + build::kVersion});
  EXPECT_EQ(newGeneratedAPIClientWithoutImpersonation(rt)->Header.count("X-Impersonate-Member-Id"),
            0u);
}

// Saving an impersonation trims the ID, stores it and updates both clients' headers, while an
// empty ID removes the header. On a failed save, the error gains a "saving impersonation" prefix
// and the in-memory profile keeps its previous empty value.
TEST_F(RuntimeSetup, ImpersonationIsStoredAndBothClientsFollow) {
  store->profile = signedIn();
  ASSERT_TRUE(run({}));
  ASSERT_TRUE(saveConfiguredImpersonation(rt, "  m5 "));
  EXPECT_EQ(store->profile.ImpersonatedMemberID, "m5");
  EXPECT_EQ(rt.activeConfig->profile.ImpersonatedMemberID, "m5");
  EXPECT_EQ(rt.apiClient->Header.at("X-Impersonate-Member-Id"), std::vector<std::string>{"m5"});
  EXPECT_EQ(rt.sessionClient->Headers().count("X-Impersonate-Member-Id"), 1u);

  ASSERT_TRUE(saveConfiguredImpersonation(rt, ""));
  EXPECT_EQ(rt.apiClient->Header.count("X-Impersonate-Member-Id"), 0u);
  EXPECT_TRUE(rt.sessionClient->Headers().empty());

  store->saveError = Error("writing config file: disk full");
  auto st = saveConfiguredImpersonation(rt, "m6");
  ASSERT_FALSE(st);
  EXPECT_EQ(st.error().message(), "saving impersonation: writing config file: disk full");
  EXPECT_EQ(rt.activeConfig->profile.ImpersonatedMemberID, "");
}

// An organization the identity response does not list is replaced by one it does (here o1), and
// the new value is saved. On a failed save, the error is prefixed while rt.organizationFlag
// already holds the new value.
TEST_F(RuntimeSetup, ReconciledOrganizationIsWrittenAndAFailedWriteReported) {
  store->profile = signedIn();
  store->profile.OrganizationID = "gone";
  ASSERT_TRUE(run({}));
  identity::MeResponse me;
  identity::Member m;
  m.OrganizationID = "o1";
  me.Members = std::vector<identity::Member>{m};
  ASSERT_TRUE(reconcileActiveOrganization(rt, me));
  EXPECT_EQ(rt.organizationFlag, "o1");
  EXPECT_EQ(store->profile.OrganizationID, "o1");
  EXPECT_EQ(rt.activeConfig->profile.OrganizationID, "o1");

  rt.organizationFlag = "gone-again";
  store->saveError = Error("writing config file: disk full");
  auto st = reconcileActiveOrganization(rt, me);
  ASSERT_FALSE(st);
  EXPECT_EQ(st.error().message(), "saving active organization: writing config file: disk full");
  EXPECT_EQ(rt.organizationFlag, "o1");  // memory follows even when the write failed
}

// persistClientCookies returns a callback that copies renewed cookies into the active config and
// saves them. A failed save is swallowed, so memory holds "sid=3" while the store keeps the last
// saved set.
TEST_F(RuntimeSetup, CookieChangesReachTheProfileAndAFailedWriteIsIgnored) {
  store->profile = signedIn();
  ASSERT_TRUE(run({}));
  auto persist = persistClientCookies(rt);
  auto renewed = config::ParseCookieHeader("sid=2; csrf=x");
  persist(renewed);
  EXPECT_EQ(store->profile.SessionCookies, renewed);
  EXPECT_EQ(rt.activeConfig->profile.SessionCookies, renewed);
  store->saveError = Error("writing config file: disk full");
  persist(config::ParseCookieHeader("sid=3"));
  EXPECT_EQ(rt.activeConfig->profile.SessionCookies.front().Value, "3");
  EXPECT_EQ(store->profile.SessionCookies, renewed);
}

}  // namespace
}  // namespace kt::cmd
