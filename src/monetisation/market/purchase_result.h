#pragma once

#include <functional>

namespace ZRServer::Requests {
class Product;
}

namespace ZRMarket {

/// How a purchase ended.
enum class PurchaseResult { NONE = 0, SUCCESS = 1, ERROR = 2, CANNOT_AFFORD = 3 };

/// A purchase's answer: the product (none for a restore or a refusal) and the result.
using PurchaseCallback = std::function<void(const ZRServer::Requests::Product* product, PurchaseResult result)>;

} // namespace ZRMarket
