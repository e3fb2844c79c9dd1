#pragma once

namespace Halvek::Utils {

// The home of text helpers; none are needed yet.
class StringUtils {};

}  // namespace Halvek::Utils
