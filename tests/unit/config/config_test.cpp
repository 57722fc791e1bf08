/*
 * Tests the file-backed configuration store and its YAML and JSON encodings against a real
 * temporary directory. Each ConfigStoreTest gets a fresh TempDir, a config path two levels under
 * it and a FileStore on that path. The two environment overrides are cleared, so Load reports
 * stored values. Tests write raw text with writeText, run Load, Save, SetField, UpdateField or
 * ClearSession, then read the file back with readText or unmarshalFileConfig. That read-back
 * checks layout, permissions, kept unknown keys, escaping and error messages. Locking is checked
 * across two threads through /proc/locks, and standalone tests cover ConfigPath, ParseCookieHeader
 * and field-key validation.
 */
#include "config/config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <tuple>

#include "core/build_config.h"
#include "core/file.h"
#include "core/utf8.h"

namespace kt::config {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// mkdtemp replaces the trailing six X characters in place, so the name is unique per test. The
// destructor removes the whole tree through the error_code overload, so a failed cleanup never
// throws from a destructor.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "kt-config-test-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // Only joins the name onto the directory and creates nothing; a name with subdirectories needs
  // those directories made first.
  std::string file(const std::string& name) const { return (fs::path(path_) / name).string(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Writes the bytes unchanged in binary mode, then sets the mode explicitly so the process umask
// does not decide it. The temporary stream closes at the end of its statement, before permissions
// runs.
void writeText(const std::string& path, const std::string& text,
               fs::perms perms = fs::perms(0644)) {
  std::ofstream(path, std::ios::binary) << text;
  fs::permissions(path, perms);
}

// An unreadable file reads as the empty string, so comparisons fail instead of the test aborting.
std::string readText(const std::string& path) {
  auto r = core::readFile(path);
  return r ? *r : std::string();
}

// Keeps only the permission bits. stat follows links, so a symlink reports its target's mode, and
// a failed stat leaves the zeroed struct and gives 0.
unsigned modeOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

class ConfigStoreTest : public ::testing::Test {
 protected:
  // The environment overrides replace stored values on Load, so they are cleared for every test to
  // keep results independent of the caller's shell.
  void SetUp() override {
    unsetenv("KESTRINE_BASE_URL");
    unsetenv("KESTRINE_SESSION_COOKIE");
  }
  TempDir dir;
  // Members initialise in declaration order: dir must exist before path is built from it, and
  // store is built from path.
  std::string path = dir.file("kestrine-cli/config.yaml");
  FileStore store{path};
};

TEST_F(ConfigStoreTest, LoadWithoutFileGivesDefaultAddressAndCreatesNothing) {
  auto cfg = store.Load();
  ASSERT_TRUE(cfg) << cfg.error().message();
  EXPECT_EQ(cfg->profile.BaseURL, build::kDefaultBaseURL);
  EXPECT_TRUE(cfg->profile.SessionCookies.empty());
  EXPECT_EQ(cfg->ConfigPath, path);
  // Load must not create even the parent directory.
  EXPECT_FALSE(fs::exists(dir.file("kestrine-cli")));
}

TEST_F(ConfigStoreTest, SaveReplacesDefaultAndKeepsOtherProfiles) {
  fs::create_directories(dir.file("kestrine-cli"));
  // The file mixes a comment, a top-level unknown key, a second profile with an unknown key and a
  // cookie, and a default profile whose fields the save must replace.
  writeText(path,
            "# a comment\n"
            "extra: 1\n"
            "profiles:\n"
            "  work:\n"
            "    base_url: https://work.example/\n"
            "    organization_id: org-w\n"
            "    unknown_key: kept\n"
            "    session_cookies:\n"
            "      - name: s\n"
            "        value: v\n"
            "        secure: true\n"
            "  default:\n"
            "    account_email: old@example.com\n"
            "    output: card\n");
  Profile p;
  p.BaseURL = "https://app.example/";
  p.OrganizationID = "org-1";
  ASSERT_TRUE(store.Save(p));

  // Parsing the raw file instead of calling Load shows what is actually stored, including the
  // profile Load does not return.
  auto file = unmarshalFileConfig(readText(path));
  ASSERT_TRUE(file) << file.error().message();
  ASSERT_EQ(file->Profiles.size(), 2u);
  EXPECT_EQ(file->Profiles["default"], p);  // all six fields replaced
  const Profile& work = file->Profiles["work"];
  EXPECT_EQ(work.BaseURL, "https://work.example/");
  EXPECT_EQ(work.OrganizationID, "org-w");
  ASSERT_EQ(work.SessionCookies.size(), 1u);
  EXPECT_TRUE(work.SessionCookies[0].Secure);
  // The unknown key survives as a name and value pair, next to the known fields that were read.
  EXPECT_EQ(work.Unknown, (UnknownKeys{{"unknown_key", "kept"}}));

  auto cfg = store.Load();
  ASSERT_TRUE(cfg);
  EXPECT_EQ(cfg->profile, p);
}

TEST_F(ConfigStoreTest, WrittenFileLayout) {
  Profile p;
  p.BaseURL = "https://app.example/";
  Cookie c;
  c.Name = "sid";
  c.Value = "abc";
  p.SessionCookies.push_back(c);
  p.OrganizationID = "org-1";
  ASSERT_TRUE(store.Save(p));
  // The exact text pins the writer's layout. It uses four-space indents and quotes every string,
  // the profile name included. Fields are written in field order with each list item as a dash and
  // three spaces, and empty account_email, output and impersonation fields are left out.
  EXPECT_EQ(readText(path),
            "profiles:\n"
            "    \"default\":\n"
            "        base_url: \"https://app.example/\"\n"
            "        session_cookies:\n"
            "            -   name: \"sid\"\n"
            "                value: \"abc\"\n"
            "        organization_id: \"org-1\"\n");
}

// Each case fails either as YAML or as the expected shape. For every one, Load, Save and
// UpdateField must fail and the bytes must stay as written, so a config that could not be
// understood is never replaced.
TEST_F(ConfigStoreTest, UnreadableOrUnparsableFileIsReportedAndNeverOverwritten) {
  struct Case {
    const char* name;
    std::string content;
  } cases[] = {
      {"syntax", "profiles:\n  default: [unclosed\n"},
      {"wrong shape", "profiles: 5\n"},
      {"wrong field kind", "profiles:\n  default:\n    session_cookies: {a: b}\n"},
      {"bad bool",
       "profiles:\n  default:\n    session_cookies:\n      - name: a\n        secure: maybe\n"},
      {"bad time",
       "profiles:\n  default:\n    session_cookies:\n      - name: a\n        expires: soon\n"},
  };
  fs::create_directories(dir.file("kestrine-cli"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeText(path, c.content);
    auto cfg = store.Load();
    ASSERT_FALSE(cfg);
    EXPECT_THAT(cfg.error().message(), StartsWith("parsing config file: "));

    auto saved = store.Save(Profile{});
    ASSERT_FALSE(saved);
    EXPECT_THAT(saved.error().message(), StartsWith("parsing config file: "));
    auto updated = store.UpdateField([](Profile& p) { p.Output = "json"; });
    ASSERT_FALSE(updated);
    EXPECT_EQ(readText(path), c.content);
  }
}

TEST_F(ConfigStoreTest, UnreadableFileIsReportedAndKept) {
  // A directory where the file should be cannot be read, even by root.
  fs::create_directories(path);
  // Giving the directory contents lets the test confirm that the failed save neither removed nor
  // replaced it.
  writeText(dir.file("kestrine-cli/config.yaml/keep"), "x");
  auto cfg = store.Load();
  ASSERT_FALSE(cfg);
  EXPECT_THAT(cfg.error().message(), StartsWith("reading config file: "));
  auto saved = store.Save(Profile{});
  ASSERT_FALSE(saved);
  EXPECT_THAT(saved.error().message(), StartsWith("reading config file: "));
  EXPECT_EQ(readText(dir.file("kestrine-cli/config.yaml/keep")), "x");
}

TEST_F(ConfigStoreTest, WritesAreAtomicAndEndWithMode0600) {
  ASSERT_TRUE(store.Save(Profile{}));
  EXPECT_EQ(modeOf(path), 0600u);
  // The directory the save creates gets 0755 while the file itself gets 0600.
  EXPECT_EQ(modeOf(dir.file("kestrine-cli")), 0755u);

  // A file that existed with a looser mode is tightened.
  fs::permissions(path, fs::perms(0644));
  Profile p;
  p.AccountEmail = "a@example.com";
  ASSERT_TRUE(store.Save(p));
  EXPECT_EQ(modeOf(path), 0600u);
  // The file is replaced by rename, not rewritten in place, and no temporary
  // file is left behind.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.file("kestrine-cli"))) {
    names.push_back(e.path().filename().string());
  }
  // Only the config and its lock file remain, and the lock file stays after the save.
  EXPECT_THAT(names, ::testing::UnorderedElementsAre("config.yaml", "config.yaml.lock"));

  struct stat before {};
  stat(path.c_str(), &before);
  // A third save with identical content still changes the inode; a rewrite in place would keep the
  // old one.
  ASSERT_TRUE(store.Save(p));
  struct stat after {};
  stat(path.c_str(), &after);
  EXPECT_NE(before.st_ino, after.st_ino);
}

TEST_F(ConfigStoreTest, KeysKtDoesNotKnowSurviveEverySave) {
  fs::create_directories(dir.file("kestrine-cli"));
  const std::string original =
      "editor: vim\n"
      "profiles:\n"
      "  default:\n"
      "    output: card\n"
      "    theme: {colour: [red, blue], size: 3}\n"
      "  work:\n"
      "    base_url: https://work.example/\n"
      "    note: \"keep me\"\n"
      "plugins:\n"
      "  - name: a\n"
      "    on: true\n";
  writeText(path, original);
  // Returns the unknown keys at three levels: the top of the file, the default profile and the
  // work profile. On a parse failure it returns three empty lists, so the comparison fails instead
  // of the test crashing.
  const auto unknownOf = [&]() {
    auto file = unmarshalFileConfig(readText(path));
    EXPECT_TRUE(file) << file.error().message();
    return file ? std::make_tuple(file->Unknown, file->Profiles["default"].Unknown,
                                  file->Profiles["work"].Unknown)
                : std::make_tuple(UnknownKeys{}, UnknownKeys{}, UnknownKeys{});
  };
  const auto before = unknownOf();
  ASSERT_EQ(std::get<0>(before).size(), 2u);  // editor, plugins
  ASSERT_EQ(std::get<1>(before).size(), 1u);  // theme
  ASSERT_EQ(std::get<2>(before).size(), 1u);  // note

  // Three kinds of write run in turn: a single field set, a whole profile from outside, and a
  // session clear. After each, the unknown keys at all three levels must equal those read first.
  ASSERT_TRUE(SetField(store, "output", "json"));
  EXPECT_EQ(unknownOf(), before);
  Profile p;  // a whole profile from elsewhere, without the file's extra keys
  p.AccountEmail = "a@example.com";
  ASSERT_TRUE(store.Save(p));
  EXPECT_EQ(unknownOf(), before);
  ASSERT_TRUE(store.ClearSession());
  EXPECT_EQ(unknownOf(), before);

  // The values read back as what the user wrote.
  const std::string text = readText(path);
  auto root = unmarshalFileConfig(text);
  ASSERT_TRUE(root);
  // Unknown keys keep their file order, so editor comes before plugins.
  EXPECT_EQ(std::get<0>(before)[0].first, "editor");
  EXPECT_EQ(std::get<0>(before)[0].second, "vim");
  EXPECT_THAT(text, HasSubstr("theme:"));
  EXPECT_THAT(text, HasSubstr("colour:"));
  EXPECT_THAT(text, HasSubstr("keep me"));
}

TEST_F(ConfigStoreTest, ALinkedFileStaysALinkAndItsTargetIsReplaced) {
  // config.yaml -> ../dotfiles/kt.yaml, as a dotfiles manager sets it up.
  fs::create_directories(dir.file("kestrine-cli"));
  fs::create_directories(dir.file("dotfiles"));
  const std::string target = dir.file("dotfiles/kt.yaml");
  writeText(target, "profiles:\n  default:\n    output: card\n");
  // The link is relative, so it resolves against the config directory, not the working directory.
  fs::create_symlink("../dotfiles/kt.yaml", path);

  ASSERT_TRUE(SetField(store, "account_email", "a@example.com"));
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(fs::read_symlink(path), "../dotfiles/kt.yaml");
  auto cfg = store.Load();
  ASSERT_TRUE(cfg);
  EXPECT_EQ(cfg->profile.AccountEmail, "a@example.com");
  EXPECT_EQ(cfg->profile.Output, "card");
  // The target gets 0600 because modeOf follows the link.
  EXPECT_EQ(modeOf(target), 0600u);
  // The temporary file was made beside the target, and none is left.
  for (const auto* d : {"kestrine-cli", "dotfiles"}) {
    for (const auto& e : fs::directory_iterator(dir.file(d))) {
      EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
    }
  }
  // A link whose target does not exist yet gets it created.
  fs::remove(target);
  ASSERT_TRUE(SetField(store, "output", "json"));
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_THAT(readText(target), HasSubstr("output: \"json\""));
}

TEST_F(ConfigStoreTest, ASaveRemovesTheTemporaryFilesOfInterruptedSaves) {
  fs::create_directories(dir.file("kestrine-cli"));
  // What a save killed between creating and renaming its copy leaves.
  const std::vector<std::string> left = {".config.yaml.tmp-a1B2c3", ".config.yaml.tmp-ZZZZZZ"};
  for (const auto& name : left) writeText(dir.file("kestrine-cli/" + name), "session cookie");
  // Files of other names stay, even ones that look alike.
  const std::vector<std::string> kept = {".login-pending.json.tmp-a1B2c3",
                                         ".config.yaml.tmp-toolong", "config.yaml.bak"};
  for (const auto& name : kept) writeText(dir.file("kestrine-cli/" + name), "x");

  ASSERT_TRUE(SetField(store, "output", "json"));
  for (const auto& name : left) EXPECT_FALSE(fs::exists(dir.file("kestrine-cli/" + name))) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir.file("kestrine-cli/" + name))) << name;
}

// Whether someone waits for the lock on the file: the kernel lists each waiter
// in /proc/locks, marked "->", with the file's device and inode.
bool someoneWaitsForLock(const std::string& lockPath) {
  // The key is the device's major and minor numbers in two-digit hex and the inode in decimal.
  // Spaces on both sides stop one inode from matching inside a longer number.
  struct stat st {};
  // Until the lock file exists there is nothing to wait on, so the caller keeps polling.
  if (::stat(lockPath.c_str(), &st) != 0) return false;
  char file[64];
  std::snprintf(file, sizeof file, " %02x:%02x:%llu ", major(st.st_dev), minor(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  std::ifstream locks("/proc/locks");
  EXPECT_TRUE(locks.is_open()) << "cannot read /proc/locks";
  for (std::string line; std::getline(locks, line);) {
    if (line.find(" -> ") != std::string::npos && line.find(file) != std::string::npos) return true;
  }
  return false;
}

TEST_F(ConfigStoreTest, ASaveWaitsForTheLockThatAnotherSaveHolds) {
  fs::create_directories(dir.file("kestrine-cli"));
  // Holding the lock the store uses blocks any save, in this thread or another, until it is
  // released.
  auto held = core::FileLock::acquire(path + ".lock");
  ASSERT_TRUE(held);
  std::atomic<bool> saved{false};
  std::thread other([&] {
    EXPECT_TRUE(SetField(store, "output", "json"));
    saved = true;
  });
  // Once the other save is queued on the lock, it has written nothing and
  // cannot go on while the lock is held.
  while (!someoneWaitsForLock(path + ".lock")) std::this_thread::yield();
  EXPECT_FALSE(saved);
  EXPECT_FALSE(fs::exists(path));
  { auto release = std::move(*held); }
  other.join();
  EXPECT_TRUE(saved);
  EXPECT_THAT(readText(path), HasSubstr("json"));
}

TEST(ConfigYAML, ParseErrorsNameThePlaceAndNeverTheValueFound) {
  struct Case {
    const char* name;
    std::string text;
    std::string want;
  } cases[] = {
      {"a cookie where a list belongs",
       "profiles:\n  default:\n    session_cookies: s3cret-cookie\n",
       "line 3, column 22: cannot read a text as a list of cookies"},
      {"a raw 0xFF byte where true or false belongs",
       "profiles:\n  default:\n    session_cookies:\n      - name: a\n        secure: \xff\n",
       "line 5, column 17: cannot read a text as true or false"},
      {"a cookie as a max age",
       "profiles:\n  default:\n    session_cookies:\n      - max_age: s3cret-cookie\n",
       "line 4, column 18: cannot read a text as an integer"},
      {"a bad escape holding the cookie", "profiles: \"s3cret\\qcookie\"\n",
       "line 1, column 20: unknown escape character"},
      {"a mapping as a profile name", "profiles:\n  {a: s3cret-cookie}: {}\n",
       "line 2, column 3: cannot read a mapping as text"},
  };
  // Each message gives line, column and the expected kind but never the text found there, so a
  // secret in a broken file stays out of errors. In the first case, the value follows four spaces
  // and the 17 characters of "session_cookies: ", so it starts at column 22.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto file = unmarshalFileConfig(c.text);
    ASSERT_FALSE(file);
    EXPECT_EQ(file.error().message(), c.want);
    EXPECT_THAT(file.error().message(), Not(HasSubstr("s3cret")));
  }
}

TEST(ConfigYAML, LongKeysAreWrittenSoThatTheyReadBack) {
  // YAML limits a key written in place to 1024 characters.
  FileConfig file;
  const std::string name(1500, 'p');
  file.Profiles[name].Output = "json";
  file.Unknown.emplace_back(std::string(1200, 'k'), "1");
  // This key is both too long to write in place and made of control characters, so escaping and
  // the long-key form must work together.
  file.Unknown.emplace_back(std::string(300, '\x17'), "~");
  auto text = marshalFileConfig(file);
  ASSERT_TRUE(text) << text.error().message();
  auto back = unmarshalFileConfig(*text);
  ASSERT_TRUE(back) << back.error().message();
  EXPECT_EQ(back->Profiles[name].Output, "json");
  EXPECT_EQ(back->Unknown, file.Unknown);
}

TEST_F(ConfigStoreTest, AwkwardTextsSurviveARoundTrip) {
  // Each text would read as something other than a plain string if written bare. Some read as
  // null, a boolean, a number, a comment, a flow collection, an anchor or alias, a quoted scalar
  // or a padded string, and one is empty. Every one must come back unchanged.
  const std::vector<std::string> texts = {
      "null",   "~",           "true",       "no",       "a: b",    "",     "#hash",
      "- item", "'single'",    "\"double\"", " padded ", "12",      "0x1F", "{x}",
      "[y]",    "line\nbreak", "tab\there",  "ünï",      "&anchor", "*ref",
  };
  Profile p;
  for (const auto& t : texts) {
    Cookie c;
    // The n prefix keeps each cookie name non-empty, also for the empty text.
    c.Name = "n" + t;
    c.Value = t;
    c.Path = t;
    c.Domain = t;
    p.SessionCookies.push_back(c);
  }
  p.AccountEmail = "null";
  p.OrganizationID = "~";
  p.Output = "true";
  p.ImpersonatedMemberID = "a: b";
  ASSERT_TRUE(store.Save(p));
  auto cfg = store.Load();
  ASSERT_TRUE(cfg) << cfg.error().message();
  EXPECT_EQ(cfg->profile.SessionCookies, p.SessionCookies);
  EXPECT_EQ(cfg->profile.AccountEmail, "null");
  EXPECT_EQ(cfg->profile.OrganizationID, "~");
  EXPECT_EQ(cfg->profile.Output, "true");
  EXPECT_EQ(cfg->profile.ImpersonatedMemberID, "a: b");

  // Profile names are texts too.
  FileConfig file;
  // Profile names pass through the same quoting, since bare null and true keys would read back as
  // other kinds.
  file.Profiles["null"].BaseURL = "x";
  file.Profiles["true"].BaseURL = "y";
  auto text = marshalFileConfig(file);
  ASSERT_TRUE(text);
  auto back = unmarshalFileConfig(*text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Profiles.size(), 2u);
  EXPECT_EQ(back->Profiles["null"].BaseURL, "x");
  EXPECT_EQ(back->Profiles["true"].BaseURL, "y");
}

// Whether every character of text is one YAML allows unescaped in a file.
bool onlyYAMLPrintable(std::string_view text) {
  // Decodes UTF-8 one rune at a time, and an invalid sequence counts as unprintable. The accepted
  // set is tab, line feed, carriage return, printable ASCII, 0x85, and Unicode from 0xA0 up,
  // except surrogates, FFFE and FFFF.
  for (std::size_t i = 0; i < text.size();) {
    const auto d = core::decodeRune(text, i);
    const char32_t r = d.rune;
    const bool printable =
        d.valid && (r == 0x09 || r == 0x0A || r == 0x0D || (r >= 0x20 && r <= 0x7E) || r == 0x85 ||
                    (r >= 0xA0 && r <= 0xD7FF) || (r >= 0xE000 && r <= 0xFFFD) || r >= 0x10000);
    if (!printable) return false;
    i += d.size;
  }
  return true;
}

TEST_F(ConfigStoreTest, ControlsAreStoredEscapedAndReadBackUnchanged) {
  struct Case {
    std::string text;
    std::string stored;  // how the file writes it between "a" and "b"
  } cases[] = {
      {"\x01", "\\x01"},
      {"\x1b", "\\x1b"},
      {"\x7f", "\\x7f"},
      {"\xc2\x85", "\\x85"},
      {"\xc2\x9b", "\\x9b"},
      {"\xe2\x80\xa8", "\xe2\x80\xa8"},
      {"\xef\xbb\xbf", "\\ufeff"},
      {"\t", "\\t"},
      {"\n", "\\n"},
      {"\x7f\x7f\\\x7f", "\\x7f\\x7f\\\\\\x7f"},
  };
  // Each written file must hold only characters YAML allows unescaped, show the expected escaped
  // form between a and b, and load back to the original bytes. For example, the DEL, DEL,
  // backslash, DEL case is written as \x7f twice, a doubled backslash, then \x7f. A character
  // already in the printable ranges, as in the sixth case, is written as is.
  for (const auto& c : cases) {
    Profile p;
    p.AccountEmail = "a" + c.text + "b";
    ASSERT_TRUE(store.Save(p));
    const std::string written = readText(path);
    EXPECT_TRUE(onlyYAMLPrintable(written)) << written;
    EXPECT_THAT(written, HasSubstr("account_email: \"a" + c.stored + "b\"\n")) << written;
    auto cfg = store.Load();
    ASSERT_TRUE(cfg) << cfg.error().message();
    EXPECT_EQ(cfg->profile.AccountEmail, p.AccountEmail) << c.stored;
  }

  // Keys kt does not know, and their values (held as the YAML text the reader
  // gives back, which has the DEL raw), are written the same way.
  FileConfig file;
  file.Unknown.emplace_back("k\x7f", "\"v\x7f\"");
  file.Profiles["default"].Unknown.emplace_back("flow", "{k: \"a\x7f\", l: [\"\x7f\"]}");
  auto text = marshalFileConfig(file);
  ASSERT_TRUE(text) << text.error().message();
  // No raw DEL may remain anywhere, including inside the flow mapping held as an unknown value.
  EXPECT_EQ(text->find('\x7f'), std::string::npos) << *text;
  auto back = unmarshalFileConfig(*text);
  ASSERT_TRUE(back) << back.error().message();
  EXPECT_EQ(back->Unknown, file.Unknown);
  EXPECT_EQ(back->Profiles["default"].Unknown, file.Profiles["default"].Unknown);
}

TEST_F(ConfigStoreTest, CookieAttributesRoundTripAndEmptyOnesAreLeftOut) {
  Profile p;
  Cookie full;
  full.Name = "sid";
  full.Value = "v";
  full.Path = "/";
  full.Domain = "app.example";
  // The expected text shows the 123450000 nanoseconds written as .12345, with trailing zeros
  // dropped, and the 3600-second offset written as +01:00.
  full.Expires = core::Time::fromUnix(1767225600, 123450000, 3600);
  full.MaxAge = 3600;
  full.Secure = true;
  full.HTTPOnly = true;
  Cookie bare;
  bare.Name = "b";
  bare.Value = "1";
  p.SessionCookies = {full, bare};
  ASSERT_TRUE(store.Save(p));
  const std::string text = readText(path);
  EXPECT_THAT(text, HasSubstr("expires: 2026-01-01T01:00:00.12345+01:00\n"));
  EXPECT_THAT(text, HasSubstr("max_age: 3600\n"));
  EXPECT_THAT(text, HasSubstr("secure: true\n"));
  EXPECT_THAT(text, HasSubstr("http_only: true\n"));
  // The bare cookie ends the file with only name and value, so empty path and domain, a zero time,
  // zero max age and false flags are all omitted.
  EXPECT_TRUE(text.ends_with("-   name: \"b\"\n                value: \"1\"\n")) << text;
  auto cfg = store.Load();
  ASSERT_TRUE(cfg);
  EXPECT_EQ(cfg->profile.SessionCookies, p.SessionCookies);
  // The round trip keeps the offset, not only the instant.
  EXPECT_EQ(cfg->profile.SessionCookies[0].Expires.offsetSeconds(), 3600);
}

TEST_F(ConfigStoreTest, EnvironmentOverridesApplyOnLoadAndAreWrittenByUpdates) {
  Profile p;
  p.BaseURL = "https://stored.example/";
  Cookie c;
  c.Name = "stored";
  c.Value = "1";
  c.Domain = "stored.example";
  p.SessionCookies = {c};
  p.Output = "card";
  ASSERT_TRUE(store.Save(p));

  // The base URL is used as it stands, blanks included. The cookie variable is parsed like a
  // Cookie header into cookies that have no domain.
  setenv("KESTRINE_BASE_URL", " http://127.0.0.1:9 ", 1);
  setenv("KESTRINE_SESSION_COOKIE", "a=1; b=2", 1);
  auto cfg = store.Load();
  ASSERT_TRUE(cfg);
  EXPECT_EQ(cfg->profile.BaseURL, " http://127.0.0.1:9 ");  // as it stands
  ASSERT_EQ(cfg->profile.SessionCookies.size(), 2u);
  EXPECT_EQ(cfg->profile.SessionCookies[0].Name, "a");
  EXPECT_EQ(cfg->profile.SessionCookies[1].Value, "2");
  EXPECT_TRUE(cfg->profile.SessionCookies[0].Domain.empty());

  // Nothing is written by a load; an update writes what Load gave.
  EXPECT_THAT(readText(path), HasSubstr("stored.example"));
  // The key is trimmed and matched without regard to case, but the value is stored untrimmed. The
  // update writes the whole loaded profile, so the override values become stored ones.
  ASSERT_TRUE(SetField(store, " OUTPUT ", " json "));
  unsetenv("KESTRINE_BASE_URL");
  unsetenv("KESTRINE_SESSION_COOKIE");
  cfg = store.Load();
  ASSERT_TRUE(cfg);
  EXPECT_EQ(cfg->profile.BaseURL, " http://127.0.0.1:9 ");
  EXPECT_EQ(cfg->profile.SessionCookies.size(), 2u);
  EXPECT_EQ(cfg->profile.Output, " json ");

  // A cookie variable of only blanks is not set; one of nameless pieces gives no cookies.
  setenv("KESTRINE_SESSION_COOKIE", "=x; novalue", 1);
  cfg = store.Load();
  ASSERT_TRUE(cfg);
  EXPECT_TRUE(cfg->profile.SessionCookies.empty());
  unsetenv("KESTRINE_SESSION_COOKIE");
}

TEST_F(ConfigStoreTest, ClearSessionKeepsEverythingButCookiesAndImpersonation) {
  Profile p;
  p.BaseURL = "https://app.example/";
  p.SessionCookies = ParseCookieHeader("a=1");
  p.AccountEmail = "a@example.com";
  p.OrganizationID = "org-1";
  p.Output = "json";
  p.ImpersonatedMemberID = "m-1";
  ASSERT_TRUE(store.Save(p));
  ASSERT_TRUE(store.ClearSession());
  auto cfg = store.Load();
  ASSERT_TRUE(cfg);
  Profile want = p;
  want.SessionCookies.clear();
  want.ImpersonatedMemberID.clear();
  EXPECT_EQ(cfg->profile, want);
  // With the cookies cleared, no session_cookies key is written at all.
  EXPECT_EQ(readText(path).find("session_cookies"), std::string::npos);
}

TEST_F(ConfigStoreTest, PendingLoginRoundTrip) {
  auto none = store.LoadPendingLogin();
  ASSERT_TRUE(none);
  // A missing pending-login file is a success holding no value, and clearing it when absent also
  // succeeds.
  EXPECT_FALSE(none->has_value());
  EXPECT_TRUE(store.ClearPendingLogin());

  PendingLogin pl;
  pl.BaseURL = "https://app.example/";
  pl.Provider = "google";
  pl.State = "st";
  pl.CodeVerifier = "cv";
  pl.AuthorizeURL = "https://auth.example/?a=1&b=2";
  pl.ExpiresAt = core::Time::fromUnix(1767225600, 500000000, -5 * 3600);
  ASSERT_TRUE(store.SavePendingLogin(pl));
  const std::string file = dir.file("kestrine-cli/login-pending.json");
  EXPECT_EQ(readText(file),
            "{\"base_url\":\"https://app.example/\",\"provider\":\"google\",\"state\":\"st\","
            "\"code_verifier\":\"cv\",\"authorize_url\":\"https://auth.example/?a=1\\u0026b=2\","
            "\"expires_at\":\"2025-12-31T19:00:00.5-05:00\"}");
  EXPECT_EQ(modeOf(file), 0600u);
  auto back = store.LoadPendingLogin();
  ASSERT_TRUE(back);
  ASSERT_TRUE(back->has_value());
  EXPECT_EQ((*back)->State, "st");
  EXPECT_EQ((*back)->ExpiresAt, pl.ExpiresAt);

  // A field of the wrong JSON type makes loading fail under its own prefix instead of being
  // ignored.
  writeText(file, "{\"state\": 5}");
  auto bad = store.LoadPendingLogin();
  ASSERT_FALSE(bad);
  EXPECT_THAT(bad.error().message(), StartsWith("parsing pending login: "));

  ASSERT_TRUE(store.ClearPendingLogin());
  EXPECT_FALSE(fs::exists(file));
}

TEST(ConfigPath, FollowsXDGConfigHomeThenHome) {
  setenv("XDG_CONFIG_HOME", "/x/conf", 1);
  auto p = ConfigPath();
  ASSERT_TRUE(p);
  EXPECT_EQ(*p, "/x/conf/kestrine-cli/config.yaml");

  // An empty XDG_CONFIG_HOME counts as unset, so the path falls back to HOME/.config.
  setenv("XDG_CONFIG_HOME", "", 1);
  setenv("HOME", "/home/u", 1);
  p = ConfigPath();
  ASSERT_TRUE(p);
  EXPECT_EQ(*p, "/home/u/.config/kestrine-cli/config.yaml");

  // A relative XDG_CONFIG_HOME is rejected, not resolved against the working directory.
  setenv("XDG_CONFIG_HOME", "relative", 1);
  p = ConfigPath();
  ASSERT_FALSE(p);
  EXPECT_THAT(p.error().message(), StartsWith("could not determine config directory: "));

  unsetenv("XDG_CONFIG_HOME");
  unsetenv("HOME");
  p = ConfigPath();
  ASSERT_FALSE(p);
  // A store made without a path resolves it at Load and reports the same error.
  FileStore defaultStore;
  auto cfg = defaultStore.Load();
  ASSERT_FALSE(cfg);
  EXPECT_THAT(cfg.error().message(), StartsWith("could not determine config directory: "));
}

TEST(ParseCookieHeader, Cases) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    std::string in;
    Pairs want;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"a=1; b=2", {{"a", "1"}, {"b", "2"}}},
      {"  a=1 ;b=2;  ", {{"a", "1"}, {"b", "2"}}},
      {"a = 1", {{"a ", " 1"}}},
      {"a=", {{"a", ""}}},
      {"a=\"q\"", {{"a", "\"q\""}}},
      {"a=b=c", {{"a", "b=c"}}},
      {"=x; novalue; ;", {}},
      {"a=1; a=2", {{"a", "1"}, {"a", "2"}}},
  };
  // Pieces split on semicolons are trimmed at their ends, but blanks around = stay, as "a = 1"
  // shows. The value runs to the piece's end, quotes and further = signs included. Pieces with no
  // name or no = are dropped, and repeated names are kept in order.
  for (const auto& c : cases) {
    Pairs got;
    for (const auto& cookie : ParseCookieHeader(c.in)) {
      // Parsed cookies carry only name and value, and every attribute stays at its zero value.
      EXPECT_TRUE(cookie.Path.empty() && cookie.Domain.empty() && cookie.Expires.isZero() &&
                  cookie.MaxAge == 0 && !cookie.Secure && !cookie.HTTPOnly);
      got.emplace_back(cookie.Name, cookie.Value);
    }
    EXPECT_EQ(got, c.want) << c.in;
  }
}

TEST(ValidFields, KeysAreTrimmedAndCaseInsensitive) {
  EXPECT_THAT(ValidFieldKeys(),
              ::testing::ElementsAre("base_url", "account_email", "organization_id", "output"));
  EXPECT_TRUE(IsValidField(" OUTPUT "));
  EXPECT_TRUE(IsValidField("Base_URL"));
  EXPECT_FALSE(IsValidField("session_cookies"));
  EXPECT_FALSE(IsValidField("impersonated_member_id"));
}

}  // namespace
}  // namespace kt::config
