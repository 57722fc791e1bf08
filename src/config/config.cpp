/*
 * Locates, reads and writes the kt configuration file and the pending-login file beside it. Load
 * reads config.yaml, takes the profile "default", fills in the default address and applies the
 * KESTRINE_BASE_URL and KESTRINE_SESSION_COOKIE overrides. Save, UpdateField, ClearSession and
 * SetField all go through rewrite, which takes the lock, rereads the file as it is now, applies
 * the change and writes the whole file back, so profiles and keys the change does not touch are
 * kept. The pending login is a separate JSON file that is saved, loaded and removed on its own.
 */
#include "config/config.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/ascii.h"
#include "core/build_config.h"
#include "core/file.h"
#include "core/text.h"

namespace kt::config {
namespace {

// The directory name under the user's configuration directory; both files live in it unless Path
// says otherwise.
constexpr std::string_view kAppDir = "kestrine-cli";
constexpr std::string_view kConfigFile = "config.yaml";
constexpr std::string_view kPendingLoginFile = "login-pending.json";

// For example, " Base_URL " becomes "base_url". Lower-casing is ASCII-only, so the result does not
// depend on the locale.
std::string normalizeKey(std::string_view key) {
  return core::toLowerASCII(core::trimSpace(key));
}

// An unset variable and one set to "" both come back empty, and every caller treats them the same.
std::string envValue(const char* name) {
  const char* v = std::getenv(name);
  return v == nullptr ? std::string() : std::string(v);
}

// Chooses the directory per platform. On Linux, an absolute $XDG_CONFIG_HOME wins; a relative one
// is an error rather than a fall-back to $HOME; an unset or empty one gives "$HOME/.config".
Result<std::string> userConfigDir() {
#ifdef _WIN32
  std::string dir = envValue("AppData");
  if (dir.empty()) return Error("%AppData% is not defined");
  return dir;
#elif defined(__APPLE__)
  std::string home = envValue("HOME");
  if (home.empty()) return Error("$HOME is not defined");
  return home + "/Library/Application Support";
#else
  std::string dir = envValue("XDG_CONFIG_HOME");
  if (!dir.empty()) {
    if (dir.front() != '/') return Error("path in $XDG_CONFIG_HOME is relative");
    return dir;
  }
  std::string home = envValue("HOME");
  if (home.empty()) return Error("neither $XDG_CONFIG_HOME nor $HOME are defined");
  return home + "/.config";
#endif
}

// Reads and parses the configuration file; a missing or empty file has no
// profiles. Used by Load and, so that a file that cannot be read is never
// replaced, by Save.
Result<FileConfig> readFileConfig(const std::string& path) {
  auto text = core::readFile(path);
  if (!text) {
    // Only a missing file counts as "no profiles". Any other read failure is returned, so rewrite
    // never overwrites a file it could not read.
    if (core::isNotFound(text.error())) return FileConfig{};
    return wrap("reading config file", std::move(text).error());
  }
  // An empty file skips the parser and gives no profiles.
  if (text->empty()) return FileConfig{};
  auto parsed = unmarshalFileConfig(*text);
  if (!parsed) return wrap("parsing config file", std::move(parsed).error());
  return std::move(*parsed);
}

}  // namespace

// Built once, on first use. These are the JSON keys of the pending-login file.
const json::Fields& PendingLogin::jsonFields() {
  static const json::Fields f = json::fields(
      json::field<&PendingLogin::BaseURL>("base_url"),
      json::field<&PendingLogin::Provider>("provider"), json::field<&PendingLogin::State>("state"),
      json::field<&PendingLogin::CodeVerifier>("code_verifier"),
      json::field<&PendingLogin::AuthorizeURL>("authorize_url"),
      json::field<&PendingLogin::ExpiresAt>("expires_at"));
  return f;
}

Result<std::string> ConfigDir() {
  auto dir = userConfigDir();
  if (!dir) return wrap("could not determine config directory", std::move(dir).error());
  return core::joinPath(*dir, std::string(kAppDir));
}

Result<std::string> ConfigPath() {
  auto dir = ConfigDir();
  if (!dir) return dir;
  return core::joinPath(*dir, std::string(kConfigFile));
}

const std::vector<std::string>& ValidFieldKeys() {
  static const std::vector<std::string> keys = {"base_url", "account_email", "organization_id",
                                                "output"};
  return keys;
}

bool IsValidField(std::string_view key) {
  const std::string k = normalizeKey(key);
  for (const auto& valid : ValidFieldKeys()) {
    if (k == valid) return true;
  }
  return false;
}

// A key outside the four known ones changes nothing, yet UpdateField still rewrites the file. For
// example, SetField(store, " Output ", "json") sets Output to "json".
Status SetField(Store& store, std::string_view key, const std::string& value) {
  const std::string k = normalizeKey(key);
  return store.UpdateField([&](Profile& p) {
    if (k == "base_url") {
      p.BaseURL = value;
    } else if (k == "account_email") {
      p.AccountEmail = value;
    } else if (k == "organization_id") {
      p.OrganizationID = value;
    } else if (k == "output") {
      p.Output = value;
    }
  });
}

// Splits on ';', trims each piece and cuts it at its first '='. For example, "a=1; ;b=; =x; c;
// t=u=v" gives a=1, b with an empty value, and t with value "u=v". The empty piece, "=x" (no name)
// and "c" (no '=') are dropped.
std::vector<Cookie> ParseCookieHeader(std::string_view text) {
  std::vector<Cookie> out;
  text = core::trimSpace(text);
  if (text.empty()) return out;
  std::size_t start = 0;
  // The loop uses <= so the piece after the last ';' is read. After it, start passes the end and
  // the loop stops.
  while (start <= text.size()) {
    auto semi = text.find(';', start);
    if (semi == std::string_view::npos) semi = text.size();
    const std::string_view piece = core::trimSpace(text.substr(start, semi - start));
    start = semi + 1;
    const auto eq = piece.find('=');
    if (eq == std::string_view::npos || eq == 0) continue;
    Cookie c;
    c.Name = std::string(piece.substr(0, eq));
    c.Value = std::string(piece.substr(eq + 1));
    out.push_back(std::move(c));
  }
  return out;
}

Result<std::string> FileStore::configFile() const {
  // An explicit Path wins. ConfigPath is consulted, and can fail, only when Path is empty.
  if (!Path.empty()) return Path;
  return ConfigPath();
}

Result<std::string> FileStore::pendingLoginFile() const {
  auto path = configFile();
  if (!path) return path;
  // The pending-login file sits in the config file's directory, so a custom Path moves it as well.
  return core::joinPath(core::dirName(*path), std::string(kPendingLoginFile));
}

namespace {

// The profile "default" of a file as Load gives it: the default address when
// it has none, then the environment overrides.
Profile loadedProfile(const FileConfig& file) {
  Profile p;
  // A file without "default" gives an empty profile, which the steps below then fill in.
  if (auto it = file.Profiles.find("default"); it != file.Profiles.end()) p = it->second;
  // The built-in address applies only when the file has none. KESTRINE_BASE_URL then overrides
  // even an address from the file.
  if (p.BaseURL.empty()) p.BaseURL = build::kDefaultBaseURL;
  if (std::string base = envValue("KESTRINE_BASE_URL"); !base.empty()) p.BaseURL = base;
  if (std::string cookie = envValue("KESTRINE_SESSION_COOKIE"); !cookie.empty()) {
    // The environment cookie header replaces every cookie from the file; it is not merged with
    // them.
    p.SessionCookies = ParseCookieHeader(cookie);
  }
  return p;
}

}  // namespace

// Does not create anything. ConfigPath is recorded even when the file does not exist.
Result<Config> FileStore::Load() {
  auto path = configFile();
  if (!path) return std::move(path).error();
  auto file = readFileConfig(*path);
  if (!file) return std::move(file).error();
  Config cfg;
  cfg.ConfigPath = *path;
  cfg.profile = loadedProfile(*file);
  return cfg;
}

Status FileStore::rewrite(const std::function<void(FileConfig&)>& change) {
  auto path = configFile();
  if (!path) return std::move(path).error();
  // The directory must exist first, because the lock file "<path>.lock" is created in it.
  if (auto st = core::makeDirs(core::dirName(*path)); !st) {
    return wrap("creating config directory", std::move(st).error());
  }
  auto lock = core::FileLock::acquire(*path + ".lock");
  if (!lock) return wrap("locking config file", std::move(lock).error());
  // The file the path stands for: a symbolic link is kept and its target replaced.
  auto target = core::resolveLinks(*path);
  if (!target) return wrap("writing config file", std::move(target).error());
  // Under the lock no other save is running, so any temporary file left in
  // the directory is what a save that was killed left behind.
  core::removeStaleTemporaries(*target);
  if (*target != *path) core::removeStaleTemporaries(*path);
  // A file that cannot be read or parsed right now is left alone: replacing it
  // would lose every profile it holds.
  auto file = readFileConfig(*target);
  if (!file) return std::move(file).error();
  change(*file);
  auto text = marshalFileConfig(*file);
  if (!text) return wrap("marshaling config", std::move(text).error());
  // Created again for the target, since a symbolic link's target may be in another directory.
  if (auto st = core::makeDirs(core::dirName(*target)); !st) {
    return wrap("creating config directory", std::move(st).error());
  }
  if (auto st = core::writeFileAtomic(*target, *text); !st) {
    return wrap("writing config file", std::move(st).error());
  }
  return {};
}

Status FileStore::Save(const Profile& profile) {
  return rewrite([&](FileConfig& file) {
    // operator[] inserts an empty "default" when the file has none.
    Profile& stored = file.Profiles["default"];
    // The keys kt does not know are the file's, not the caller's copy.
    UnknownKeys unknown = std::move(stored.Unknown);
    stored = profile;
    stored.Unknown = std::move(unknown);
  });
}

Status FileStore::UpdateField(const std::function<void(Profile&)>& change) {
  return rewrite([&](FileConfig& file) {
    // The profile goes through loadedProfile, so the default address and the environment overrides
    // in force now are written into the file along with the change. Unknown keys are kept because
    // loadedProfile copies the stored profile whole.
    Profile profile = loadedProfile(file);
    change(profile);
    file.Profiles["default"] = std::move(profile);
  });
}

Status FileStore::ClearSession() {
  return UpdateField([](Profile& p) {
    p.SessionCookies.clear();
    p.ImpersonatedMemberID.clear();
  });
}

Status FileStore::SavePendingLogin(const PendingLogin& pending) {
  auto path = pendingLoginFile();
  if (!path) return std::move(path).error();
  // Encoding happens first, so a failure to marshal creates no directory and writes no file.
  auto text = json::encode(pending);
  if (!text) return wrap("marshaling pending login", std::move(text).error());
  if (auto st = core::makeDirs(core::dirName(*path)); !st) {
    return wrap("creating config directory", std::move(st).error());
  }
  if (auto st = core::writeFileAtomic(*path, *text); !st) {
    return wrap("writing pending login", std::move(st).error());
  }
  return {};
}

Result<std::optional<PendingLogin>> FileStore::LoadPendingLogin() {
  auto path = pendingLoginFile();
  if (!path) return std::move(path).error();
  auto text = core::readFile(*path);
  if (!text) {
    // A missing file means no sign-in is waiting; that gives an empty optional, not an error.
    if (core::isNotFound(text.error())) return std::optional<PendingLogin>();
    return wrap("reading pending login", std::move(text).error());
  }
  PendingLogin pending;
  if (auto st = json::decode(*text, pending); !st) {
    return wrap("parsing pending login", std::move(st).error());
  }
  return std::optional<PendingLogin>(std::move(pending));
}

Status FileStore::ClearPendingLogin() {
  auto path = pendingLoginFile();
  if (!path) return std::move(path).error();
  // A file that is already gone counts as success, so clearing twice is harmless.
  if (std::remove(path->c_str()) != 0 && errno != ENOENT) {
    return wrap("removing pending login", Error("remove " + *path + ": " + std::strerror(errno)));
  }
  return {};
}

}  // namespace kt::config
