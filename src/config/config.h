#pragma once
// The configuration store: the profile "default" of config.yaml in the user's
// configuration directory, with environment overrides applied when loaded, and
// the pending-login file beside it.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json_record.h"
#include "core/result.h"
#include "core/time.h"
#include "http/cookie.h"

namespace kt::config {

namespace json = core::json;

using Cookie = http::Cookie;

// Keys of the file that kt does not know, in file order, each with its value
// as YAML text; every save writes them back as they were.
using UnknownKeys = std::vector<std::pair<std::string, std::string>>;

// The stored settings of one user.
struct Profile {
  std::string BaseURL;
  std::vector<Cookie> SessionCookies;  // in the order first received
  std::string AccountEmail;
  std::string OrganizationID;
  std::string Output;  // not checked here
  std::string ImpersonatedMemberID;
  UnknownKeys Unknown;
  friend bool operator==(const Profile&, const Profile&) = default;
};

// The whole file: profile name → profile. Only "default" is used; the others
// are written back as they were read, and so are the keys beside "profiles".
struct FileConfig {
  std::map<std::string, Profile> Profiles;
  UnknownKeys Unknown;
};

// A loaded configuration: the profile with the default address and the
// environment overrides applied, and the file it came from (which need not exist).
struct Config {
  Profile profile;
  std::string ConfigPath;
};

// A browser sign-in waiting to be finished.
struct PendingLogin {
  std::string BaseURL;
  std::string Provider;
  std::string State;
  std::string CodeVerifier;
  std::string AuthorizeURL;
  core::Time ExpiresAt;
  static const json::Fields& jsonFields();
};

class Store {
 public:
  virtual ~Store() = default;
  virtual Status ClearPendingLogin() = 0;
  // Empties the session cookies and the impersonated member.
  virtual Status ClearSession() = 0;
  virtual Result<Config> Load() = 0;
  virtual Result<std::optional<PendingLogin>> LoadPendingLogin() = 0;
  // Replaces the profile "default"; the file's other profiles are kept.
  virtual Status Save(const Profile& profile) = 0;
  virtual Status SavePendingLogin(const PendingLogin& pending) = 0;
  // Loads the profile as Load gives it, lets change edit it and saves it whole.
  virtual Status UpdateField(const std::function<void(Profile&)>& change) = 0;
};

// The file-backed store. An empty path means ConfigPath(). Every save is one
// read-modify-write under an exclusive lock on the lock file "<name>.lock"
// beside the file, so that processes saving at once each keep their change. A
// file that is a symbolic link stays one: the file it points to is replaced.
class FileStore : public Store {
 public:
  FileStore() = default;
  explicit FileStore(std::string path) : Path(std::move(path)) {}

  std::string Path;

  Status ClearPendingLogin() override;
  Status ClearSession() override;
  Result<Config> Load() override;
  Result<std::optional<PendingLogin>> LoadPendingLogin() override;
  Status Save(const Profile& profile) override;
  Status SavePendingLogin(const PendingLogin& pending) override;
  Status UpdateField(const std::function<void(Profile&)>& change) override;

 private:
  Result<std::string> configFile() const;
  Result<std::string> pendingLoginFile() const;
  // One read-modify-write of the configuration file under its lock: change
  // edits what the file holds now, which is then written back whole.
  Status rewrite(const std::function<void(FileConfig&)>& change);
};

// The user's configuration directory joined with "kestrine-cli".
Result<std::string> ConfigDir();
// ConfigDir() joined with "config.yaml".
Result<std::string> ConfigPath();

// The keys a user may set with SetField, in order.
const std::vector<std::string>& ValidFieldKeys();
bool IsValidField(std::string_view key);
// Sets one field (key trimmed and lower-cased; value exactly as given) through
// UpdateField. Callers check the key with IsValidField first.
Status SetField(Store& store, std::string_view key, const std::string& value);

// Cookie-header text ("a=1; b=2") as cookies with only a name and a value.
std::vector<Cookie> ParseCookieHeader(std::string_view text);

// The YAML text of a whole file (four blanks per level, every text quoted), and
// reading it back. Reading fails on content of the wrong shape.
Result<std::string> marshalFileConfig(const FileConfig& file);
Result<FileConfig> unmarshalFileConfig(const std::string& text);

}  // namespace kt::config
