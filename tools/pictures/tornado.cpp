#include "tornado.hpp"

namespace pictures {

Canvas makeTornado() { return Canvas(258, 361, rgb255(200, 205, 195)); }

} // namespace pictures
