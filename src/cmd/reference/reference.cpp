/*
 * Implements `kt reference`: it resolves a typed entity name against the fixed catalogue and
 * prints the group help page, the grouped entity list or one entity in full. A name resolves to an
 * exact case-insensitive match first, else to the single result of findEntityMatches' substring
 * search. printEntityDetail repeats that search to tell no match, which is an error, from several,
 * which gives a candidate list. printEntity prints the description, defaults and fields, then
 * passes the filter and sort names to printWrappedFields and fieldLines, then prints the
 * relations.
 */
#include "cmd/reference/reference.h"

#include <algorithm>
#include <string>

#include "cmd/kit/subcommand.h"
#include "core/ascii.h"
#include "core/quote.h"
#include "output/io.h"
#include "output/style.h"

namespace kt::cmd {
namespace {

// Byte limit for one packed filter or sort line, the two-blank indent included.
constexpr std::size_t kFieldLineWidth = 72;

// Cuts the six ASCII whitespace characters from both ends; an empty or all-blank view gives an
// empty view, e.g. " Members. " becomes "Members.".
std::string_view trimSpace(std::string_view s) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  auto first = s.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  auto last = s.find_last_not_of(kSpace);
  return s.substr(first, last - first + 1);
}

// Widths of the blocks the views set their columns in.
constexpr int kCommandColumn = 22;
constexpr int kEntityNameColumn = 40;
constexpr int kFieldNameColumn = 30;
constexpr int kFieldTypeColumn = 14;
constexpr int kRelationNameColumn = 22;
constexpr int kRelationDescriptionColumn = 42;
// Unlike the int widths, which go to withWidth, this one is applied by padding the join-field name
// with blanks; a name of 28 bytes or more stays as it is.
constexpr std::size_t kJoinFieldColumn = 28;

constexpr std::string_view kJoinFieldEntity = "organizations.member";

std::string_view joinFieldDescription(std::string_view name) {
  if (name == "account_email") return "Filter by account email (joined)";
  if (name == "account_full_name") return "Filter by account name (joined)";
  return {};
}

// A line rendered whole in one style.
void styledLine(const output::IO& io, const output::Style& style, std::string_view text) {
  io.writeOut(io.render(style, text) + "\n");
}

void emptyLine(const output::IO& io) {
  io.writeOut("\n");
}

}  // namespace

// Entity names are ASCII, so ASCII case folding is all that matching needs.
std::vector<const Entity*> findEntityMatches(std::string_view name) {
  // An empty name matches every entity, because finding an empty string succeeds at position 0;
  // "MEMBER" matches every name containing "member".
  auto needle = core::toLowerASCII(name);
  std::vector<const Entity*> matches;
  for (const auto& entity : entityCatalog()) {
    if (core::toLowerASCII(entity.Name).find(needle) != std::string::npos) {
      matches.push_back(&entity);
    }
  }
  return matches;
}

const Entity* findEntity(std::string_view name) {
  auto needle = core::toLowerASCII(name);
  for (const auto& entity : entityCatalog()) {
    // An exact match wins even when the name is also contained in other entity names, so a full
    // name never comes out ambiguous.
    if (core::toLowerASCII(entity.Name) == needle) return &entity;
  }
  // Reached only without an exact match; the substring search runs again from scratch, and two or
  // more hits give nullptr just as none do.
  auto matches = findEntityMatches(name);
  return matches.size() == 1 ? matches.front() : nullptr;
}

std::string entityShortDescription(const Entity& entity) {
  const auto& table = entityShortDescriptions();
  // A table entry wins; otherwise the first line is taken, or the whole description when it has no
  // '\n', since find returns npos and substr clamps to the end.
  if (auto it = table.find(entity.Name); it != table.end()) return it->second;
  auto text = trimSpace(entity.Description.substr(0, entity.Description.find('\n')));
  // Trimming comes first, so "Members. " still loses its period; only one final period is removed.
  if (text.ends_with('.')) text.remove_suffix(1);
  return std::string(text);
}

std::vector<std::string> fieldLines(std::span<const std::string_view> names) {
  const std::string indent = "  ";
  std::vector<std::string> lines;
  std::string line = indent;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string item(names[i]);
    if (i + 1 < names.size()) item += ", ";
    // A name fits when the line stays within 72 bytes, or when the line holds only the indent, so
    // an over-long name gets a line of its own. E.g. a 68-byte line plus "team_id, " (9 bytes)
    // makes 77, so "  team_id, " starts the next line.
    if (line.size() + item.size() <= kFieldLineWidth || line == indent) {
      line += item;
    } else {
      lines.push_back(line);
      line = indent + item;
    }
  }
  if (line.size() > indent.size()) lines.push_back(line);
  return lines;
}

void printReferenceHelp(const output::IO& io) {
  using namespace output;
  emptyLine(io);
  styledLine(io, SectionStyle, "  REFERENCE");
  styledLine(io, MutedStyle, "  Built-in reference documentation for the Kestrine platform.");
  emptyLine(io);
  io.writeOut("  " + io.render(BoldStyle.withWidth(kCommandColumn), "entities") +
              io.render(MutedStyle, "Entity reference — fields, filters, sorting, relations") +
              "\n");
  emptyLine(io);
}

void printEntityList(const output::IO& io) {
  using namespace output;
  emptyLine(io);
  styledLine(io, SectionStyle, "  ENTITIES");
  styledLine(io, MutedStyle, "  Complete entity reference for the Kestrine platform.");
  for (const auto& group : entityGroups()) {
    emptyLine(io);
    styledLine(io, SectionStyle, "  " + std::string(group.Title));
    for (const auto& entity : entityCatalog()) {
      // Each group scans the whole catalogue, so entities keep catalogue order within their group,
      // and an entity whose name starts with no group's prefix is not listed.
      if (!entity.Name.starts_with(group.Prefix)) continue;
      io.writeOut("    " + io.render(BoldStyle.withWidth(kEntityNameColumn), entity.Name) +
                  io.render(MutedStyle, entityShortDescription(entity)) + "\n");
    }
  }
  emptyLine(io);
  styledLine(io, MutedStyle, "  Run 'kt reference entities <name>' for full entity detail.");
  emptyLine(io);
}

void printFieldLine(const output::IO& io, std::span<const std::string_view> names) {
  for (const auto& line : fieldLines(names)) io.writeOut(line + "\n");
}

void printWrappedFields(const output::IO& io, std::span<const std::string_view> names,
                        std::string_view entityName) {
  using namespace output;
  std::vector<std::string_view> plain, join;
  for (auto name : names) {
    bool isJoin =
        entityName == kJoinFieldEntity && name.starts_with("account_") && name != "account_id";
    (isJoin ? join : plain).push_back(name);
  }
  printFieldLine(io, plain);
  if (join.empty()) return;
  emptyLine(io);
  styledLine(io, MutedStyle, "  Join fields:");
  for (auto name : join) {
    std::string padded(name);
    if (padded.size() < kJoinFieldColumn) padded.resize(kJoinFieldColumn, ' ');
    io.writeOut("    " + io.render(BoldStyle, padded) + " " +
                io.render(MutedStyle, joinFieldDescription(name)) + "\n");
  }
}

namespace {

void printEntity(const output::IO& io, const Entity& entity) {
  using namespace output;
  emptyLine(io);
  styledLine(io, SectionStyle, "  ENTITY: " + std::string(entity.Name));
  emptyLine(io);
  std::string_view rest = entity.Description;
  // One output line per '\n'-separated part: a description ending in '\n' adds a final indented
  // empty line, and an empty description prints one such line.
  while (true) {
    auto newline = rest.find('\n');
    io.writeOut("  " + std::string(rest.substr(0, newline)) + "\n");
    if (newline == std::string_view::npos) break;
    rest.remove_prefix(newline + 1);
  }

  emptyLine(io);
  io.writeOut("  Default order: " + io.render(MutedStyle, entity.DefaultSort) + "\n");
  io.writeOut("  Max page size: " + io.render(MutedStyle, std::to_string(entity.PageLimit)) + "\n");

  emptyLine(io);
  styledLine(io, SectionStyle, "  FIELDS");
  // The FIELDS heading is printed even when the entity has no fields; the sections below are left
  // out when their list is empty.
  for (const auto& field : entity.Fields) {
    io.writeOut("  " + io.render(BoldStyle.withWidth(kFieldNameColumn), field.Name) +
                io.render(MutedStyle.withWidth(kFieldTypeColumn), field.Type) +
                std::string(field.Description) + "\n");
  }

  if (!entity.Filterable.empty()) {
    emptyLine(io);
    styledLine(io, SectionStyle, "  FILTERABLE (--filter)");
    printWrappedFields(io, entity.Filterable, entity.Name);
  }
  // Join fields are set apart only among the filters: the sort list shows them
  // as plain names.
  if (!entity.Sortable.empty()) {
    emptyLine(io);
    styledLine(io, SectionStyle, "  SORTABLE (--sort)");
    // Passing an empty entity name makes every join test false, which is what keeps the sort list
    // undivided.
    printWrappedFields(io, entity.Sortable, "");
  }
  if (!entity.Relations.empty()) {
    emptyLine(io);
    styledLine(io, SectionStyle, "  RELATIONS");
    for (const auto& relation : entity.Relations) {
      io.writeOut("  " + io.render(BoldStyle.withWidth(kRelationNameColumn), relation.Name) +
                  io.render(Style().withWidth(kRelationDescriptionColumn), relation.Description) +
                  io.render(MutedStyle, relation.Included) + "\n");
    }
  }
  emptyLine(io);
}

}  // namespace

Status printEntityDetail(const output::IO& io, std::string_view name) {
  if (const Entity* entity = findEntity(name)) {
    printEntity(io, *entity);
    return {};
  }
  // findEntity returned nullptr, so this list is either empty or holds two or more entities.
  auto matches = findEntityMatches(name);
  // No entity name contains the name: the only failing case, returned before anything is printed.
  if (matches.empty()) {
    return Error("no entity matching " + core::quote(name) +
                 " — run 'kt reference entities' to see all");
  }
  emptyLine(io);
  io.writeOut("  Multiple entities match " + core::quote(name) + ":\n\n");
  for (const auto* entity : matches) {
    io.writeOut("    " + io.render(output::BoldStyle, entity->Name) + "\n");
  }
  emptyLine(io);
  styledLine(io, output::MutedStyle, "  Specify a more specific name.");
  emptyLine(io);
  return {};
}

std::unique_ptr<cli::Command> newReferenceCommand(Runtime& rt) {
  Group group(rt, "reference", "Built-in reference documentation");
  cli::Command& cmd = group.command();
  cmd.longText = "Built-in reference documentation for the Kestrine platform.";
  // The reference works without configuration or sign-in.
  cmd.persistentPreRun = [](cli::Command&, const cli::Args&) -> Status { return {}; };
  // Its page is only for `kt reference`; --help shows the generated help.
  cmd.run = [](cli::Command& c, const cli::Args&) -> Status {
    printReferenceHelp(c.io());
    return {};
  };
  // atMost(1) lets the subcommand run bare, giving the list, or with one name, giving the detail
  // of that entity or the candidates.
  group.add({.use = "entities [entity-name]",
             .shortText = "Entity reference — fields, filters, sorting, relations",
             .longText = "Complete entity reference for the Kestrine platform.",
             .args = atMost(1),
             .needs = Needs::Nothing,
             .run = [](RunContext& r) -> Status {
               if (r.args.empty()) {
                 printEntityList(r.io());
                 return {};
               }
               return printEntityDetail(r.io(), r.arg());
             }});
  return group.release();
}

}  // namespace kt::cmd
