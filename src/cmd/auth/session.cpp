// kt auth login and logout: the browser sign-in and the local session it stores.
#include <fmt/format.h>

#include <chrono>

#include "cmd/auth/identity.h"
#include "cmd/auth/login.h"
#include "cmd/auth/subcommands.h"
#include "cmd/kit/client_setup.h"
#include "cmd/kit/subcommand.h"
#include "config/config.h"
#include "core/ascii.h"
#include "core/build_config.h"
#include "core/clock.h"
#include "core/quote.h"
#include "core/text.h"
#include "core/time.h"
#include "http/session.h"
#include "identity/identity.h"
#include "output/io.h"
#include "output/print.h"

namespace kt::cmd {
namespace {

namespace json = core::json;
using std::chrono::seconds;

// The wait when the platform names no lifetime for the sign-in.
constexpr seconds kDefaultLoginBudget{60};

// Printed only when the output is not JSON, both before a live poll in runAuthLoginBrowser and
// before a resumed poll in runAuthLoginResume.
constexpr std::string_view kWaitingLine = "Waiting for you to approve the login in the browser...";

// These keys name the login flags twice: once where loginCommand declares them and once where its
// run function reads them back through r.value.
constexpr FlagKey<std::string> kProvider{"provider"};
constexpr FlagKey<std::string> kBaseURL{"base-url"};
constexpr FlagKey<bool> kPersist{"persist"};
constexpr FlagKey<bool> kResume{"resume"};

// Holds the raw flag values. runAuthLogin trims and lowercases provider itself, and
// resolveLoginBaseURL trims baseURL.
struct LoginFlags {
  std::string provider;
  std::string baseURL;
  bool persist = false;
  bool resume = false;
};

// ---- request and answer records -------------------------------------------------

struct StartLoginBody {
  // Only the PKCE challenge goes to the start endpoint. The matching verifier stays in the
  // process, or in the pending-login file, until the complete request.
  std::string CodeChallenge;
  std::string Provider;
  static const json::Fields& jsonFields() {
    static const json::Fields f =
        json::fields(json::field<&StartLoginBody::CodeChallenge>("code_challenge"),
                     json::field<&StartLoginBody::Provider>("provider"));
    return f;
  }
};

// State is the value the start answer returned, and each poll request sends it back to name the
// login.
struct PollLoginBody {
  std::string State;
  static const json::Fields& jsonFields() {
    static const json::Fields f = json::fields(json::field<&PollLoginBody::State>("state"));
    return f;
  }
};

// Pairs the code returned by polling with the verifier whose challenge was sent at start, so the
// complete call can be tied to that start.
struct CompleteLoginBody {
  std::string Code;
  std::string CodeVerifier;
  static const json::Fields& jsonFields() {
    static const json::Fields f =
        json::fields(json::field<&CompleteLoginBody::Code>("code"),
                     json::field<&CompleteLoginBody::CodeVerifier>("code_verifier"));
    return f;
  }
};

// The JSON answers, keys in sorted order.
struct PendingLoginJSON {
  // Status keeps its default of "pending". persistPendingLogin fills ExpiresAt with UTC RFC 3339
  // text.
  std::string AuthorizeURL;
  std::string ExpiresAt;
  std::string Provider;
  std::string Status = "pending";
  static const json::Fields& jsonFields() {
    static const json::Fields f =
        json::fields(json::field<&PendingLoginJSON::AuthorizeURL>("authorize_url"),
                     json::field<&PendingLoginJSON::ExpiresAt>("expires_at"),
                     json::field<&PendingLoginJSON::Provider>("provider"),
                     json::field<&PendingLoginJSON::Status>("status"));
    return f;
  }
};

// ActiveOrg is read from rt.organizationFlag after saveAuthenticatedProfile has set it, so it
// holds the resolved organization ID. Organizations is the count of memberships.
struct LoggedInJSON {
  std::string AccountID;
  std::string ActiveOrg;
  std::string Email;
  std::int64_t Organizations = 0;
  std::string Provider;
  std::string Status = "authenticated";
  static const json::Fields& jsonFields() {
    static const json::Fields f =
        json::fields(json::field<&LoggedInJSON::AccountID>("account_id"),
                     json::field<&LoggedInJSON::ActiveOrg>("active_org"),
                     json::field<&LoggedInJSON::Email>("email"),
                     json::field<&LoggedInJSON::Organizations>("organizations"),
                     json::field<&LoggedInJSON::Provider>("provider"),
                     json::field<&LoggedInJSON::Status>("status"));
    return f;
  }
};

// Reads the data of a session answer into target.
template <class T>
Status decodeAPIData(const http::APIResponse& answer, T& target) {
  // Blank data or the literal text null becomes an error instead of being decoded into a
  // default-constructed target.
  const std::string& data = answer.Data.text;
  if (core::json::isBlank(data) || data == "null") return Error("response missing data");
  return json::decode(data, target);
}

// ---- the steps of a sign-in ---------------------------------------------------------

std::string resolveLoginBaseURL(const Runtime& rt, const LoginFlags& flags) {
  // A flag of only spaces trims to empty and falls through to the profile's BaseURL and then the
  // build default. A non-blank flag is returned trimmed.
  if (auto given = core::trimSpace(flags.baseURL); !given.empty()) return std::string(given);
  if (rt.activeConfig && !rt.activeConfig->profile.BaseURL.empty()) {
    return rt.activeConfig->profile.BaseURL;
  }
  return build::kDefaultBaseURL;
}

// Keeps the start answer and the verifier together, because both are needed later, either for
// finishBrowserLogin or for persistPendingLogin.
struct StartedLogin {
  oauthStartResponse answer;
  std::string verifier;
};

Result<StartedLogin> startBrowserLogin(http::SessionClient& client, const std::string& provider) {
  // The challenge and verifier are made fresh for each start; a failure here stops the login
  // before any request is sent.
  auto key = newPKCE();
  if (!key) return wrap("creating OAuth PKCE challenge", std::move(key).error());
  auto answer = client.Post("/api/session/device/start", StartLoginBody{key->challenge, provider});
  if (!answer) return wrap("starting browser login", std::move(answer).error());
  StartedLogin started;
  if (Status st = decodeAPIData(*answer, started.answer); !st) {
    return wrap("parsing browser login start response", std::move(st).error());
  }
  // The authorize URL is what the user opens and the state is what polling sends. Either one
  // missing is refused before anything is printed, opened or saved.
  if (started.answer.AuthorizeURL.empty() || started.answer.State.empty()) {
    return Error("browser login start response missing authorize_url or state");
  }
  // The verifier is moved out of key only after the answer has been checked, so it is attached
  // only to a valid start.
  started.verifier = std::move(key->verifier);
  return started;
}

// Gives waitForLoginCode a closure that makes one poll request and decodes it per call, together
// with the budget and rt.clock. Errors from the closure come back without a wrap.
Result<std::string> pollForLoginCode(const Runtime& rt, http::SessionClient& client,
                                     const std::string& state,
                                     std::chrono::steady_clock::duration budget) {
  return waitForLoginCode(
      [&]() -> Result<oauthPollResponse> {
        auto answer = client.Post("/api/session/device/poll", PollLoginBody{state});
        if (!answer) return std::move(answer).error();
        oauthPollResponse poll;
        if (Status st = decodeAPIData(*answer, poll); !st) return std::move(st).error();
        return poll;
      },
      budget, rt.clock);
}

// Stores the new session as the whole profile and makes its client the process's.
Status saveAuthenticatedProfile(Runtime& rt, const std::string& baseURL,
                                std::shared_ptr<http::SessionClient> client,
                                const identity::MeResponse& me) {
  // The profile starts empty, so only the fields set below reach the saved file. When there is no
  // active config, OrganizationID and Output stay empty.
  config::Profile profile;
  profile.BaseURL = baseURL;
  profile.SessionCookies = client->Cookies();
  profile.AccountEmail = me.Account.Email;
  // --organization and --output given to the sign-in itself are not saved.
  if (rt.activeConfig) {
    profile.OrganizationID = rt.activeConfig->profile.OrganizationID;
    profile.Output = rt.activeConfig->profile.Output;
  }
  // A new sign-in ends any impersonation.
  profile.ImpersonatedMemberID = "";
  // The carried-over organization ID is checked against me. The resolved ID is both saved and
  // later copied into rt.organizationFlag.
  profile.OrganizationID = resolveActiveOrganizationID(profile.OrganizationID, &me).id;
  // Saving comes before any change to rt, so a failed save leaves the old client, config and API
  // client in place.
  if (Status st = rt.configStore->Save(profile); !st) {
    return wrap("saving session", std::move(st).error());
  }

  // The handler that persists cookies is attached only now. The login client had none, so cookie
  // changes made while signing in were not written.
  client->SetCookieChangeHandler(persistClientCookies(rt));
  rt.sessionClient = std::move(client);
  rt.organizationFlag = profile.OrganizationID;
  // The resolved ID counts as coming from the profile, not from a command-line flag.
  rt.organizationFromFlag = false;
  // Keeps the current config's file path. Without a config it asks config::ConfigPath, and if that
  // fails the path stays empty.
  std::string path;
  if (rt.activeConfig) {
    path = rt.activeConfig->ConfigPath;
  } else if (auto p = config::ConfigPath()) {
    path = *p;
  }
  // Replaces the shared Config. Anything still holding the old pointer keeps seeing the old
  // profile.
  rt.activeConfig = std::make_shared<config::Config>(config::Config{profile, path});
  // Runs after activeConfig is swapped, so it sees the new profile, whose ImpersonatedMemberID is
  // empty.
  applyClientImpersonationHeader(rt, rt.sessionClient.get());
  // The API client is rebuilt last so it is made from the new session client and config.
  rt.apiClient = newGeneratedAPIClient(rt);
  return {};
}

// Shared by the live login and --resume. It polls, completes, requires a cookie, verifies with
// FetchMe, saves and then reports, and any failure before the save leaves the stored profile
// unchanged.
Status finishBrowserLogin(Runtime& rt, std::shared_ptr<http::SessionClient> client,
                          const std::string& baseURL, const std::string& provider,
                          const std::string& state, const std::string& verifier,
                          std::chrono::steady_clock::duration budget) {
  auto code = pollForLoginCode(rt, *client, state, budget);
  if (!code) return std::move(code).error();
  auto completed = client->Post("/api/session/device/complete", CompleteLoginBody{*code, verifier});
  if (!completed) return wrap("completing browser login", std::move(completed).error());
  // A successful complete call is not enough: the cookies are what gets saved, so none means no
  // usable session.
  if (client->Cookies().empty()) {
    return Error("browser login succeeded but no session cookie was returned");
  }
  // The account data used in the saved profile and in the report comes from this check; a failure
  // stops before saving.
  auto me = identity::FetchMe(*client);
  if (!me) {
    return wrap("browser login succeeded, but session verification failed", std::move(me).error());
  }
  if (Status st = saveAuthenticatedProfile(rt, baseURL, std::move(client), *me); !st) return st;

  // For example, with 3 memberships the text reads "You have access to 3 organization(s)." If no
  // organization was resolved, the hint to pick one follows.
  const auto memberships = static_cast<std::int64_t>(me->memberships().size());
  if (rt.json()) {
    return output::WriteJSON(*rt.io, LoggedInJSON{me->Account.ID, rt.organizationFlag,
                                                  me->Account.Email, memberships, provider});
  }
  output::Success(*rt.io, fmt::format("Logged in with {} as {} ({})", provider,
                                      me->Account.FullName, me->Account.Email));
  output::Muted(*rt.io, fmt::format("You have access to {} organization(s).", memberships));
  // An empty rt.organizationFlag means no organization was resolved. The hint appears only when
  // there is more than one membership to choose from.
  if (!rt.organizationFlag.empty()) {
    output::Muted(*rt.io, "Active organization: " + activeOrganizationLabel(rt, &*me));
  } else if (memberships > 1) {
    output::Muted(*rt.io, "Run 'kt organizations use' to select an active organization.");
  }
  return {};
}

std::shared_ptr<http::SessionClient> newLoginClient(Runtime& rt, const std::string& baseURL) {
  // No cookies, no cookie callback and no impersonation header: nothing is
  // written before the session is verified.
  return newSessionClient(rt, baseURL, {});
}

// Writes everything --resume needs to the pending-login file (base URL, provider, state, verifier,
// URL and expiry), then prints without waiting for approval.
Status persistPendingLogin(Runtime& rt, const std::string& baseURL, const std::string& provider,
                           const oauthStartResponse& started, const std::string& verifier,
                           seconds budget) {
  // A lifetime past what the file's RFC 3339 text can hold is stored as the
  // latest time it can, so that --resume reads back what is written.
  const core::Time expiresAt =
      core::Time::local(rt.clock.now()).addSeconds(budget.count()).withinRFC3339();
  config::PendingLogin pending;
  pending.BaseURL = baseURL;
  pending.Provider = provider;
  pending.State = started.State;
  // The verifier is stored because the resumed run must send it in the complete request.
  pending.CodeVerifier = verifier;
  pending.AuthorizeURL = started.AuthorizeURL;
  pending.ExpiresAt = expiresAt;
  if (Status st = rt.configStore->SavePendingLogin(pending); !st) {
    return wrap("saving pending login", std::move(st).error());
  }
  if (rt.json()) {
    // Converting through Unix seconds turns the stored local time into UTC, so the JSON expires_at
    // is UTC.
    const core::Time utc = core::Time::fromUnix(expiresAt.unixSeconds());
    return output::WriteJSON(*rt.io,
                             PendingLoginJSON{started.AuthorizeURL, utc.formatRFC3339(), provider});
  }
  output::Muted(*rt.io, "Open this URL on any device to sign in:");
  // Only the printed copy is sanitized; the saved URL stays as the server sent it.
  rt.io->writeOut(output::sanitizeLine(started.AuthorizeURL) + "\n\n");
  output::Muted(*rt.io, "Then run 'kt auth login --resume' to finish signing in.");
  return {};
}

// Resolves the base URL, starts the login on a cookie-less client and picks the budget. It then
// either persists and returns, or prints and opens the URL and polls to the end.
Status runAuthLoginBrowser(Runtime& rt, const LoginFlags& flags, const std::string& provider) {
  const std::string baseURL = resolveLoginBaseURL(rt, flags);
  auto client = newLoginClient(rt, baseURL);
  auto started = startBrowserLogin(*client, provider);
  if (!started) return std::move(started).error();
  // The server's ExpiresIn is used when positive. A value of 0 or less gives the 60 s default.
  const seconds budget =
      started->answer.ExpiresIn > 0 ? seconds(started->answer.ExpiresIn) : kDefaultLoginBudget;
  // --persist returns here, before any browser is opened or any poll is made.
  if (flags.persist) {
    return persistPendingLogin(rt, baseURL, provider, started->answer, started->verifier, budget);
  }

  const std::string url = output::sanitizeLine(started->answer.AuthorizeURL);
  if (rt.json()) {
    // In JSON mode the URL goes to stderr, so stdout holds only the JSON answer.
    rt.io->writeErr("Open this URL to sign in: " + url + "\n");
  } else {
    output::Muted(*rt.io, "Opening browser for Kestrine login. If it does not open, use this URL");
    output::Muted(*rt.io, "on any device:");
    rt.io->writeOut(url + "\n");
  }
  // The printed address serves when no browser starts.
  (void)rt.browser(started->answer.AuthorizeURL);
  if (!rt.json()) output::Muted(*rt.io, kWaitingLine);
  return finishBrowserLogin(rt, std::move(client), baseURL, provider, started->answer.State,
                            started->verifier, core::saturatingDuration(budget));
}

Status runAuthLoginResume(Runtime& rt) {
  // Failing to read the file is an error, while an empty optional means no pending login was
  // saved.
  auto loaded = rt.configStore->LoadPendingLogin();
  if (!loaded) return wrap("loading pending login", std::move(loaded).error());
  if (!loaded->has_value()) {
    return Error("no pending login found; run 'kt auth login --persist' first");
  }
  const config::PendingLogin pending = **loaded;
  // left is negative once the saved expiry has passed.
  const std::chrono::nanoseconds left =
      core::Time::fromSystem(rt.clock.now()).until(pending.ExpiresAt);
  // A zero ExpiresAt counts as never expired. Its left is not positive, so the budget below falls
  // back to 60 s. An expired login is cleared, and a failure to clear is ignored.
  if (!pending.ExpiresAt.isZero() && left <= left.zero()) {
    (void)rt.configStore->ClearPendingLogin();
    return Error("the pending login has expired; run 'kt auth login --persist' again");
  }
  // Uses the saved base URL and provider; this function receives no flags, so --provider and
  // --base-url have no effect on a resume.
  auto client = newLoginClient(rt, pending.BaseURL);
  if (!rt.json()) output::Muted(*rt.io, kWaitingLine);
  // For example, 90 s left gives a 90 s budget, while a zero expiry gives 60 s.
  const std::chrono::steady_clock::duration budget =
      core::saturatingDuration(left > left.zero() ? left : kDefaultLoginBudget);
  if (Status st = finishBrowserLogin(rt, std::move(client), pending.BaseURL, pending.Provider,
                                     pending.State, pending.CodeVerifier, budget);
      !st) {
    return st;  // the pending login stays for another try
  }
  (void)rt.configStore->ClearPendingLogin();
  return {};
}

Status runAuthLogin(Runtime& rt, const LoginFlags& flags) {
  // Checked before anything else, so the two flags together never touch the file or the network.
  if (flags.persist && flags.resume) {
    return Error("--persist and --resume cannot be used together");
  }
  if (flags.resume) return runAuthLoginResume(rt);
  // For example, " Microsoft " becomes "microsoft" and an empty value becomes google. The error
  // quotes the raw flag.
  std::string provider = core::toLowerASCII(core::trimSpace(flags.provider));
  if (provider.empty()) provider = "google";
  if (provider != "google" && provider != "microsoft") {
    return Error(fmt::format("unknown auth provider {}: expected google or microsoft",
                             core::quote(flags.provider)));
  }
  return runAuthLoginBrowser(rt, flags, provider);
}

Status runAuthLogout(Runtime& rt) {
  // The server logout is tried only when there is a session client, and its result is discarded,
  // so the local session is cleared even if the call fails.
  if (rt.sessionClient) (void)rt.sessionClient->Post("/api/session/logout");
  // When clearing fails, rt.sessionClient is kept and the error is returned.
  if (Status st = rt.configStore->ClearSession(); !st) {
    return wrap("clearing session", std::move(st).error());
  }
  rt.sessionClient = nullptr;
  if (rt.json()) return output::WriteJSON(*rt.io, StatusAnswer{"logged_out"});
  output::Success(*rt.io, "Logged out");
  return {};
}

constexpr std::string_view kLoginLong =
    R"(Log in to Kestrine through the browser and store a local session.

kt starts a browser sign-in at the platform, opens the sign-in page in your
default browser and prints its URL, which you may open on any device. Once you
approve the login, kt completes it, verifies the session and stores the session
cookies in your configuration file.

SPLIT LOGIN (--persist / --resume)
       For environments that cannot show output until the process exits, the
       login can be split over two runs: 'kt auth login --persist' starts the
       login, prints the URL and exits without waiting; after approving it in
       the browser, 'kt auth login --resume' finishes signing in.

OPTIONS
       --provider (string)
          Browser sign-in provider: google or microsoft. Default: google.

       --base-url (string)
          Kestrine API base URL. Default: the configured base URL, or the
          platform's default address.

       --persist
          Start the login, print the URL and exit without waiting.

       --resume
          Resume a login started with --persist and poll until it completes.
          Reuses the saved provider and base URL.)";

constexpr std::string_view kLoginExamples = R"(  kt auth login
  kt auth login --provider microsoft
  kt auth login --base-url https://app.kestrine.com/
  kt auth login --persist
  kt auth login --resume)";

}  // namespace

namespace auth {

// Needs::Nothing lets login run with no existing session or config. The provider flag shows google
// as its default.
Subcommand loginCommand() {
  return {
      .use = "login",
      .shortText = "Log in and store a local session",
      .longText = kLoginLong,
      .example = kLoginExamples,
      .needs = Needs::Nothing,
      .flags = {flag(kProvider, "browser sign-in provider: google or microsoft", "google"),
                flag(kBaseURL, "Kestrine API base URL"),
                flag(kPersist,
                     "start the login, print the URL, and exit without waiting (finish "
                     "with --resume)"),
                flag(kResume, "resume a login started with --persist and poll until it completes")},
      .run = [](RunContext& r) {
        // The four flag values fill LoginFlags in field order: provider, base URL, persist,
        // resume.
        return runAuthLogin(r.rt, LoginFlags{r.value(kProvider), r.value(kBaseURL),
                                             r.value(kPersist), r.value(kResume)});
      }};
}

// Also Needs::Nothing, so logout runs even with no session client; runAuthLogout then only clears
// the store.
Subcommand logoutCommand() {
  return {.use = "logout",
          .shortText = "Log out and clear the local session",
          .longText = "Log out of Kestrine and clear stored local session cookies.",
          .example = "  kt auth logout",
          .needs = Needs::Nothing,
          .run = [](RunContext& r) { return runAuthLogout(r.rt); }};
}

}  // namespace auth

}  // namespace kt::cmd
