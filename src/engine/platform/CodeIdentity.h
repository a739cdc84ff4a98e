#pragma once
#include <initializer_list>
#include <string>

// Who made a result that is kept between runs: the GNU build ids of the loaded programs and
// libraries that hold the given code addresses, in their order. Any rebuild or upgrade of one of
// them gives another identity. Empty when one of them has no build id (or on a platform without
// them): such results cannot be told apart by version and must not be kept.
std::string CodeIdentity(std::initializer_list<const void*> code);
