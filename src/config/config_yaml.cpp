// The YAML form of the configuration file. The file is read into plain records
// with every value's shape checked, and written with every text double-quoted so
// that values such as "null", "~", "true" or "a: b" read back as the same text.
#include <yaml-cpp/yaml.h>

#include <charconv>

#include <fmt/format.h>

#include "config/config.h"

namespace kt::config {
namespace {

// What a node is, never what it holds: the file keeps the session cookie, and
// a message may be shown or logged.
std::string_view describe(const YAML::Node& n) {
  switch (n.Type()) {
    case YAML::NodeType::Sequence:
      return "a list";
    case YAML::NodeType::Map:
      return "a mapping";
    case YAML::NodeType::Scalar:
      return "a text";
    default:
      return "a value";
  }
}

// "line 3, column 7: " for a place in the file, "" when there is none.
std::string place(const YAML::Mark& mark) {
  if (mark.is_null()) return "";
  return fmt::format("line {}, column {}: ", mark.line + 1, mark.column + 1);
}

Error shapeError(const YAML::Node& n, std::string_view want) {
  return Error(fmt::format("{}cannot read {} as {}", place(n.Mark()), describe(n), want));
}

// A YAML reader's error with its place. Some of yaml-cpp's messages end with
// the text found there ("unknown escape character: ..."); only the part before
// that is kept.
Error syntaxError(const YAML::Exception& e) {
  std::string_view msg = e.msg;
  if (const auto colon = msg.find(": "); colon != std::string_view::npos) {
    msg = msg.substr(0, colon);
  }
  return Error(fmt::format("{}{}", place(e.mark), msg));
}

// A value kt does not read, as YAML text to write back.
std::string yamlText(const YAML::Node& n) {
  YAML::Emitter out;
  out << n;
  return out.c_str();
}

// A key as the reader takes it back: YAML allows a key written in place
// ("key: value") up to 1024 characters, so a longer one (escapes count) is
// written as an explicit key ("? key").
void emitKey(YAML::Emitter& out, const std::string& key, bool quoted = false) {
  if (key.size() > 200) out << YAML::LongKey;
  out << YAML::Key;
  if (quoted) out << YAML::DoubleQuoted;
  out << key;
}

void emitUnknown(YAML::Emitter& out, const UnknownKeys& keys) {
  for (const auto& [key, text] : keys) {
    emitKey(out, key);
    out << YAML::Value << YAML::Load(text);
  }
}

Status readText(const YAML::Node& n, std::string& out) {
  if (n.IsNull()) {
    out.clear();
    return {};
  }
  if (!n.IsScalar()) return shapeError(n, "text");
  out = n.Scalar();
  return {};
}

Status readInt(const YAML::Node& n, std::int64_t& out) {
  if (n.IsNull()) {
    out = 0;
    return {};
  }
  if (!n.IsScalar()) return shapeError(n, "an integer");
  std::string_view s = n.Scalar();
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) {
    return shapeError(n, "an integer");
  }
  return {};
}

Status readBool(const YAML::Node& n, bool& out) {
  if (n.IsNull()) {
    out = false;
    return {};
  }
  const std::string& s = n.IsScalar() ? n.Scalar() : std::string();
  if (s == "true" || s == "True" || s == "TRUE") {
    out = true;
  } else if (s == "false" || s == "False" || s == "FALSE") {
    out = false;
  } else {
    return shapeError(n, "true or false");
  }
  return {};
}

Status readTime(const YAML::Node& n, core::Time& out) {
  if (n.IsNull()) {
    out = core::Time();
    return {};
  }
  if (!n.IsScalar()) return shapeError(n, "a point in time");
  auto t = core::Time::parseRFC3339(n.Scalar());
  if (!t) return shapeError(n, "a point in time");
  out = *t;
  return {};
}

// Reads the members of a mapping; keys that no handler knows are ignored.
template <class Handler>
Status readMap(const YAML::Node& n, std::string_view what, Handler&& handle) {
  if (n.IsNull()) return {};
  if (!n.IsMap()) return shapeError(n, what);
  for (const auto& kv : n) {
    std::string key;
    if (auto st = readText(kv.first, key); !st) return st;
    if (auto st = handle(key, kv.second); !st) return st;
  }
  return {};
}

Status readCookie(const YAML::Node& n, Cookie& c) {
  return readMap(n, "a cookie", [&](const std::string& key, const YAML::Node& v) -> Status {
    if (key == "name") return readText(v, c.Name);
    if (key == "value") return readText(v, c.Value);
    if (key == "path") return readText(v, c.Path);
    if (key == "domain") return readText(v, c.Domain);
    if (key == "expires") return readTime(v, c.Expires);
    if (key == "max_age") return readInt(v, c.MaxAge);
    if (key == "secure") return readBool(v, c.Secure);
    if (key == "http_only") return readBool(v, c.HTTPOnly);
    return {};
  });
}

Status readProfile(const YAML::Node& n, Profile& p) {
  return readMap(n, "a profile", [&](const std::string& key, const YAML::Node& v) -> Status {
    if (key == "base_url") return readText(v, p.BaseURL);
    if (key == "account_email") return readText(v, p.AccountEmail);
    if (key == "organization_id") return readText(v, p.OrganizationID);
    if (key == "output") return readText(v, p.Output);
    if (key == "impersonated_member_id") return readText(v, p.ImpersonatedMemberID);
    if (key == "session_cookies") {
      p.SessionCookies.clear();
      if (v.IsNull()) return {};
      if (!v.IsSequence()) return shapeError(v, "a list of cookies");
      for (const auto& item : v) {
        Cookie c;
        if (auto st = readCookie(item, c); !st) return st;
        p.SessionCookies.push_back(std::move(c));
      }
      return {};
    }
    p.Unknown.emplace_back(key, yamlText(v));
    return {};
  });
}

void emitText(YAML::Emitter& out, std::string_view key, const std::string& value) {
  out << YAML::Key << std::string(key) << YAML::Value << YAML::DoubleQuoted << value;
}

void emitCookie(YAML::Emitter& out, const Cookie& c) {
  out << YAML::BeginMap;
  emitText(out, "name", c.Name);
  emitText(out, "value", c.Value);
  if (!c.Path.empty()) emitText(out, "path", c.Path);
  if (!c.Domain.empty()) emitText(out, "domain", c.Domain);
  if (!c.Expires.isZero())
    out << YAML::Key << "expires" << YAML::Value << c.Expires.formatRFC3339();
  if (c.MaxAge != 0) out << YAML::Key << "max_age" << YAML::Value << c.MaxAge;
  if (c.Secure) out << YAML::Key << "secure" << YAML::Value << true;
  if (c.HTTPOnly) out << YAML::Key << "http_only" << YAML::Value << true;
  out << YAML::EndMap;
}

void emitProfile(YAML::Emitter& out, const Profile& p) {
  out << YAML::BeginMap;
  if (!p.BaseURL.empty()) emitText(out, "base_url", p.BaseURL);
  if (!p.SessionCookies.empty()) {
    out << YAML::Key << "session_cookies" << YAML::Value << YAML::BeginSeq;
    for (const auto& c : p.SessionCookies) emitCookie(out, c);
    out << YAML::EndSeq;
  }
  if (!p.AccountEmail.empty()) emitText(out, "account_email", p.AccountEmail);
  if (!p.OrganizationID.empty()) emitText(out, "organization_id", p.OrganizationID);
  if (!p.Output.empty()) emitText(out, "output", p.Output);
  if (!p.ImpersonatedMemberID.empty()) {
    emitText(out, "impersonated_member_id", p.ImpersonatedMemberID);
  }
  emitUnknown(out, p.Unknown);
  out << YAML::EndMap;
}

// YAML's printable set leaves out DEL, and a file holding it raw is refused by
// other YAML readers, yet the emitter writes it as it stands. Every scalar that
// can hold it is double-quoted: kt quotes its own texts, and the emitter picks
// double quotes for any other text with a DEL in it. Inside double quotes a raw
// DEL can never follow an escaping backslash (a backslash is written "\\"), so
// each one is replaced by its escape, which reads back as the same character.
// A DEL byte is never part of a longer UTF-8 sequence.
std::string escapeDelete(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\x7f') {
      out += "\\x7f";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

Result<std::string> marshalFileConfig(const FileConfig& file) {
  YAML::Emitter out;
  out.SetIndent(4);
  try {
    out << YAML::BeginMap << YAML::Key << "profiles" << YAML::Value << YAML::BeginMap;
    for (const auto& [name, profile] : file.Profiles) {
      emitKey(out, name, true);
      out << YAML::Value;
      emitProfile(out, profile);
    }
    out << YAML::EndMap;
    emitUnknown(out, file.Unknown);
    out << YAML::EndMap;
  } catch (const YAML::Exception& e) {
    return syntaxError(e);
  }
  if (!out.good()) return Error(out.GetLastError());
  std::string text = escapeDelete(std::string(out.c_str()) + "\n");
  // Text that would not read back is never written: the next start would
  // refuse the file, and every later save with it.
  if (auto back = unmarshalFileConfig(text); !back) {
    return wrap("the written configuration does not read back", std::move(back).error());
  }
  return text;
}

Result<FileConfig> unmarshalFileConfig(const std::string& text) {
  YAML::Node root;
  try {
    root = YAML::Load(text);
  } catch (const YAML::Exception& e) {
    return syntaxError(e);
  }
  FileConfig file;
  Status st;
  try {
    st = readMap(root, "a configuration",
                 [&](const std::string& key, const YAML::Node& v) -> Status {
                   if (key != "profiles") {
                     file.Unknown.emplace_back(key, yamlText(v));
                     return {};
                   }
                   return readMap(v, "a mapping of profiles",
                                  [&](const std::string& name, const YAML::Node& p) -> Status {
                                    Profile profile;
                                    if (auto s = readProfile(p, profile); !s) return s;
                                    file.Profiles[name] = std::move(profile);
                                    return {};
                                  });
                 });
  } catch (const YAML::Exception& e) {
    return syntaxError(e);
  }
  if (!st) return std::move(st).error();
  return file;
}

}  // namespace kt::config
