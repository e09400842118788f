#pragma once

#include "canvas.h"

#include <string>
#include <vector>

namespace Trailers {

/// One invented title's trailer: a picture for every moment of a loop that ends where it starts.
struct Trailer {
    std::string name;                          ///< the file name without extension
    void (*draw)(Canvas& canvas, float phase); ///< phase runs from 0 to 1 over the loop
};

const std::vector<Trailer>& AllTrailers();

} // namespace Trailers
