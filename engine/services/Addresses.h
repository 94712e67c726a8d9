// services: which addresses may be handed to the system, and the store page of an application.
#pragma once
#include <string>
#include <string_view>

namespace kp {

// True for http://, https:// and market:// with something after the scheme and no control
// characters or spaces; everything else (file:, javascript:, bare words, "-x") is refused.
bool IsOpenableAddress(std::string_view url);

// The store page of a package-name-like id (letters, digits, '.', '_'); empty and logged otherwise.
std::string StorePageAddress(std::string_view appId);

}  // namespace kp
