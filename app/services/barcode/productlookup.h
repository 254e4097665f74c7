#pragma once

#include "app/services/barcode/productinfo.h"

#include <variant>

// What a barcode's lookup comes to, apart from the lookup itself, for those that only hand it on.
namespace bw {

// A database gave the product.
struct ProductFound
{
    ProductInfo product;

    friend bool operator==(const ProductFound &, const ProductFound &) = default;
};
// Open Food Facts answered properly and does not know the code, and UPCitemdb gave nothing.
struct ProductNotFound
{
    friend bool operator==(const ProductNotFound &, const ProductNotFound &) = default;
};
// No database gave a usable answer.
struct ProductLookupFailed
{
    friend bool operator==(const ProductLookupFailed &, const ProductLookupFailed &) = default;
};
using ProductLookup = std::variant<ProductFound, ProductNotFound, ProductLookupFailed>;

} // namespace bw
