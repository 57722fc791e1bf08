#pragma once
// `kt reference`: the built-in entity reference. Reads only the entity
// catalogue; needs no configuration, session or network.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmd/reference_catalogue.h"

namespace kt::cmd {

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

}  // namespace kt::cmd
