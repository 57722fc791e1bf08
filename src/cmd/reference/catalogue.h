#pragma once
// The built-in catalogue of the platform's entities and read-only summary views,
// shown by `kt reference entities`. Fixed data: it is part of the program, never
// changes at run time and needs no configuration or network. The filter and sort
// names only document what the server accepts; nothing checks --filter or --sort
// against them.
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace kt::cmd {

struct EntityField {
  std::string_view Name;
  // "ULID", "string", "string[]", "integer", "float", "boolean", "date",
  // "datetime" or "map".
  std::string_view Type;
  std::string_view Description;
};

struct EntityRelation {
  std::string_view Name;
  std::string_view Description;
  // When the relation comes with the entity: "always", "conditional",
  // "returned by member-facing endpoints" or "when explicitly included".
  std::string_view Included;
};

struct Entity {
  std::string_view Name;         // group prefix + lower snake case name, unique
  std::string_view Description;  // one to four lines separated by '\n'
  std::span<const EntityField> Fields;
  std::span<const std::string_view> Filterable;
  std::span<const std::string_view> Sortable;
  std::span<const EntityRelation> Relations;
  std::string_view DefaultSort;  // "<field> asc" or "<field> desc"
  int PageLimit;                 // largest page size the server serves
};

struct EntityGroup {
  std::string_view Title;
  std::string_view Prefix;  // every entity name begins with exactly one prefix
};

// All entities in display order: the order of the list view, of the candidates
// of an ambiguous name and of the name lookup.
std::span<const Entity> entityCatalog();

// The six groups of the list view, in display order.
std::span<const EntityGroup> entityGroups();

// Entity name -> one-line description for the list view. Empty until
// initEntityShortDescriptions has run at start-up; only read afterwards.
const std::map<std::string, std::string, std::less<>>& entityShortDescriptions();

// Fills entityShortDescriptions from the catalogue's own table. Run once at
// start-up by the command definitions; running it again changes nothing.
void initEntityShortDescriptions();

}  // namespace kt::cmd
