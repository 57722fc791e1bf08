#pragma once
// Client: the client core plus one method per platform operation. Each API area
// contributes its operations as a base class declared in its own header.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/common.h"

namespace kt::api {

class Client : public ClientCore {};

using ClientOption = std::function<void(Client&)>;

// A new client for the base address (trailing "/" removed), options applied in order.
std::shared_ptr<Client> NewClient(std::string_view baseURL, const std::vector<ClientOption>& options = {});

// Sets one header (canonical name) to exactly this value, replacing earlier ones.
ClientOption WithHeader(std::string name, std::string value);

}  // namespace kt::api
