#pragma once
// Client: the client core plus one method per platform operation. Each API area
// contributes its operations as a base class declared in its own header.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "api/accomplishments.h"
#include "api/audit.h"
#include "api/common.h"
#include "api/engagement.h"
#include "api/okrs.h"
#include "api/organizations.h"
#include "api/reviews.h"
#include "api/support.h"
#include "api/tasks.h"

namespace kt::api {

class Client : public ClientCore,
               public OrganizationsOperations,
               public ReviewsOperations,
               public OkrsOperations,
               public TasksOperations,
               public EngagementOperations,
               public AccomplishmentsOperations,
               public AuditOperations,
               public SupportOperations {};

// The client that an area's operations belong to: every area is a base of
// Client, and its operations run on the client core.
template <class Area>
requires std::is_base_of_v<Area, Client>
const Client& self(const Area& area) {
  return static_cast<const Client&>(area);
}

using ClientOption = std::function<void(Client&)>;

// A new client for the base address (trailing "/" removed), options applied in order.
std::shared_ptr<Client> NewClient(std::string_view baseURL,
                                  const std::vector<ClientOption>& options = {});

// Sets one header (canonical name) to exactly this value, replacing earlier ones.
ClientOption WithHeader(std::string name, std::string value);

}  // namespace kt::api
