// kt config init, show, set and path: the configuration file and its profile.
#include <fmt/format.h>

#include "cmd/config/subcommands.h"
#include "cmd/kit/detail.h"
#include "cmd/kit/subcommand.h"
#include "config/config.h"
#include "core/ascii.h"
#include "core/build_config.h"
#include "core/quote.h"
#include "core/text.h"
#include "output/io.h"
#include "output/print.h"
#include "tui/form.h"

namespace kt::cmd {
namespace {

namespace json = core::json;

// Returned by show when no configuration is loaded.
constexpr std::string_view kNoConfiguration = "no configuration found — run 'kt config init'";

// Prefers config::ConfigPath(). If that fails it uses the active config's path, and with neither
// it gives an empty string.
std::string configPathText(const Runtime& rt) {
  if (auto path = config::ConfigPath()) return *path;
  return rt.activeConfig ? rt.activeConfig->ConfigPath : "";
}

Status runConfigInit(Runtime& rt) {
  const config::Profile loaded = rt.activeConfig ? rt.activeConfig->profile : config::Profile{};
  // With a config loaded, its base URL is prefilled even if empty; only with no config is the
  // build default used.
  std::string baseURL = rt.activeConfig ? loaded.BaseURL : std::string(build::kDefaultBaseURL);
  // Prefills the saved Output, or else the name of the format this run is using.
  std::string output =
      !loaded.Output.empty() ? loaded.Output : std::string(outputFormatName(rt.outputFormat));

  // The order matters: the values are read back below as fields[0], fields[1] and fields[2].
  std::vector<tui::Field> fields{
      tui::TextInput{"Base URL", "Kestrine app URL", "", baseURL,
                     [](const std::string& v) -> Status {
                       // Whitespace-only input counts as empty, so the wizard cannot finish
                       // without a base URL.
                       if (core::trimSpace(v).empty()) return Error("base URL is required");
                       return {};
                     }},
      tui::TextInput{"Account Email", "Your email address (for display only)", loaded.AccountEmail,
                     "", nullptr},
      tui::Select{
          "Default Output", "", {{"Table", "table"}, {"JSON", "json"}, {"Cards", "card"}}, output},
  };
  // Any failure of the form is reported as a cancellation; the form's own error is dropped.
  if (Status st = tui::runForm(fields, tui::Terminal::standard()); !st.ok())
    return Error("setup cancelled");

  std::string email(core::trimSpace(std::get<tui::TextInput>(fields[1]).value));
  // A blank answer keeps the saved email instead of erasing it.
  if (email.empty()) email = loaded.AccountEmail;
  std::string base(core::trimSpace(std::get<tui::TextInput>(fields[0]).value));
  while (!base.empty() && base.back() == '/') base.pop_back();
  base += "/";

  config::Profile profile;
  profile.BaseURL = base;
  // Cookies and the organization are carried over, so rerunning the wizard does not sign the user
  // out.
  profile.SessionCookies = loaded.SessionCookies;
  profile.AccountEmail = email;
  profile.OrganizationID = loaded.OrganizationID;
  profile.Output = std::get<tui::Select>(fields[2]).value;
  // A new setup ends any impersonation.
  profile.ImpersonatedMemberID = "";
  if (Status st = rt.configStore->Save(profile); !st.ok()) {
    return wrap("saving config", std::move(st).error());
  }

  output::Success(*rt.io, "Configuration saved to " + configPathText(rt));
  rt.io->writeOut("\n");
  output::Muted(*rt.io, "Next: run 'kt auth login' to authenticate.");
  return {};
}

// Keys are in sorted order. The session appears only as a boolean, so cookies never reach the
// output.
struct ConfigShowJSON {
  std::string AccountEmail;
  std::string BaseURL;
  std::string ConfigPath;
  std::string OrganizationID;
  std::string Output;
  bool SessionConfigured = false;
  static const json::Fields& jsonFields() {
    static const json::Fields f =
        json::fields(json::field<&ConfigShowJSON::AccountEmail>("account_email"),
                     json::field<&ConfigShowJSON::BaseURL>("base_url"),
                     json::field<&ConfigShowJSON::ConfigPath>("config_path"),
                     json::field<&ConfigShowJSON::OrganizationID>("organization_id"),
                     json::field<&ConfigShowJSON::Output>("output"),
                     json::field<&ConfigShowJSON::SessionConfigured>("session_configured"));
    return f;
  }
};

// The value, or fallback when the value is empty.
std::string valueOrDefault(std::string_view value, std::string_view fallback) {
  return std::string(value.empty() ? fallback : value);
}

Status runConfigShow(Runtime& rt) {
  if (!rt.activeConfig) return Error(std::string(kNoConfiguration));
  const config::Profile& p = rt.activeConfig->profile;
  // Reports only that cookies are stored; they are not checked against the server.
  const bool session = !p.SessionCookies.empty();
  if (rt.json()) {
    return output::WriteJSON(*rt.io,
                             ConfigShowJSON{p.AccountEmail, p.BaseURL, rt.activeConfig->ConfigPath,
                                            p.OrganizationID, p.Output, session});
  }
  output::Section(*rt.io, "Configuration");
  output::KeyValue(*rt.io, "Config File", rt.activeConfig->ConfigPath);
  output::KeyValue(*rt.io, "Base URL", orDash(p.BaseURL));
  output::KeyValue(*rt.io, "Account Email", orDash(p.AccountEmail));
  output::KeyValue(*rt.io, "Organization ID", orDash(p.OrganizationID));
  output::KeyValue(*rt.io, "Session", session ? "configured" : "not configured");
  // An empty Output shows as table, the format used when no preference is set.
  output::KeyValue(*rt.io, "Output Format", valueOrDefault(p.Output, "table"));
  rt.io->writeOut("\n");
  return {};
}

Status runConfigSet(Runtime& rt, const cli::Args& args) {
  // Indexing is in range because setCommand declares exactly(2).
  const std::string& key = args[0];
  const std::string& value = args[1];
  if (!config::IsValidField(key)) {
    return Error(fmt::format("unknown config key {} — valid keys: {}", core::quote(key),
                             fmt::join(config::ValidFieldKeys(), ", ")));
  }
  // A format kt cannot print would make every later command fail; it is
  // refused as the --output flag refuses it. The empty value is the state
  // with no preference (every command then prints a table), so it clears it.
  const bool isOutput = core::toLowerASCII(core::trimSpace(key)) == "output";
  // The key is trimmed and lowercased, but the value is compared as given, so "JSON" or " json" is
  // refused.
  if (isOutput && !value.empty() && value != "table" && value != "json" && value != "card") {
    return Error(
        fmt::format("invalid output format {}: must be table, json, or card", core::quote(value)));
  }
  // SetField receives the key exactly as typed, not the normalized form used in the check above.
  if (Status st = config::SetField(*rt.configStore, key, value); !st.ok()) {
    return wrap("setting config", std::move(st).error());
  }
  output::Success(*rt.io, fmt::format("Set {} = {}", key, value));
  return {};
}

Status runConfigPath(Runtime& rt) {
  auto path = config::ConfigPath();
  // A failure to find the path is returned as is, with no wrap.
  if (!path.ok()) return std::move(path).error();
  rt.io->writeOut(*path + "\n");
  return {};
}

constexpr std::string_view kInitLong =
    R"(Run the interactive setup wizard.

Walks through configuring the Kestrine app URL and display preferences.
Use 'kt auth login' afterwards to authenticate.)";

constexpr std::string_view kShowLong =
    R"(Show current CLI configuration.

Displays all config values including the config file path, base URL,
account email, active organization, session status, and output format.

OPTIONS
       --output (string)
          Output format. Valid values: table, json. Default: table.

EXAMPLES
       Show config:

          kt config show

       Show as JSON:

          kt config show --output json)";

constexpr std::string_view kPathLong =
    R"(Print the path to the config file.

Useful for scripting or debugging. The default location is
~/.config/kestrine-cli/config.yaml.

EXAMPLES
       Print config path:

          kt config path

       Open config in editor:

          $EDITOR $(kt config path))";

}  // namespace

namespace configuration {

// arbitraryArgs lets extra arguments through, and the run function ignores them.
Subcommand initCommand() {
  return {.use = "init",
          .shortText = "Interactive setup wizard",
          .longText = kInitLong,
          .argCheck = cli::arbitraryArgs(),
          .needs = Needs::Nothing,
          .run = [](RunContext& r) { return runConfigInit(r.rt); }};
}

Subcommand showCommand() {
  return {.use = "show",
          .shortText = "Show current configuration",
          .longText = kShowLong,
          .argCheck = cli::arbitraryArgs(),
          .needs = Needs::Nothing,
          .run = [](RunContext& r) { return runConfigShow(r.rt); }};
}

// Its long text lists the settable keys, filled in at start-up.
Subcommand setCommand() {
  // There are no literal help text or examples here, unlike the other three subcommands.
  return {.use = "set <key> <value>",
          .shortText = "Set a configuration value",
          .args = exactly(2),
          .needs = Needs::Nothing,
          .run = [](RunContext& r) { return runConfigSet(r.rt, r.args); }};
}

Subcommand pathCommand() {
  return {.use = "path",
          .shortText = "Print the config file path",
          .longText = kPathLong,
          .argCheck = cli::arbitraryArgs(),
          .needs = Needs::Nothing,
          .run = [](RunContext& r) { return runConfigPath(r.rt); }};
}

}  // namespace configuration

}  // namespace kt::cmd
