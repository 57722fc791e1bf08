#pragma once
// `kt reference`: the built-in entity reference. Reads only the entity
// catalogue; needs no configuration, session or network.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "cmd/reference/catalogue.h"
#include "cmd/kit/runtime.h"
#include "core/result.h"

namespace kt::output {
class IO;
}

namespace kt::cmd {

// The group with its one subcommand, `entities [entity-name]`. Its own pre-run
// step does nothing, so the root's set-up never runs for it: no configuration
// is read and the global flags are accepted and ignored.
std::unique_ptr<cli::Command> newReferenceCommand(Runtime& rt);

// The entity a user's name designates: the exact name, ignoring case, else the
// only entity whose name contains it. nullptr when none or several match.
const Entity* findEntity(std::string_view name);

// Every entity whose name contains the given name, ignoring case, in catalogue
// order.
std::vector<const Entity*> findEntityMatches(std::string_view name);

// The list view's one-line text: the short-description table's entry, else the
// first line of the description, trimmed, without one final ".".
std::string entityShortDescription(const Entity& entity);

// Packs names into comma-separated lines indented by two blanks, each at most
// 72 bytes unless one name alone is longer; every line but the last ends with
// ", ". An empty list gives no lines.
std::vector<std::string> fieldLines(std::span<const std::string_view> names);

// The group's own help page.
void printReferenceHelp(const output::IO& io);
// Every entity by group with its one-line description.
void printEntityList(const output::IO& io);
// The designated entity in full, or the candidates when the name fits several.
// Fails, printing nothing, only when no entity name contains the name.
Status printEntityDetail(const output::IO& io, std::string_view name);
// A filterable or sortable list; for organizations.member the account_* names
// other than account_id are set apart as join fields.
void printWrappedFields(const output::IO& io, std::span<const std::string_view> names,
                        std::string_view entityName);
// The names as fieldLines packs them, one line each.
void printFieldLine(const output::IO& io, std::span<const std::string_view> names);

}  // namespace kt::cmd
