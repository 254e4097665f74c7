#include "app/ui/screens/cookbooks/cookbookscreens.h"

namespace bw {

CookbookScreens::CookbookScreens(Options options, QObject *parent) : QObject(parent), m_options(std::move(options))
{
}

CookbookScreens::~CookbookScreens() = default;

} // namespace bw

#include "moc_cookbookscreens.cpp"
