#include "app/ui/screens/community/communityscreens.h"

#include "app/services/account/authservice.h"

namespace bw {

CommunityScreens::CommunityScreens(Options options, QObject *parent) : QObject(parent), m_options(options)
{
}

CommunityScreens::~CommunityScreens() = default;

bool CommunityScreens::signedIn() const
{
    return m_options.auth.isSignedIn();
}

} // namespace bw

#include "moc_communityscreens.cpp"
