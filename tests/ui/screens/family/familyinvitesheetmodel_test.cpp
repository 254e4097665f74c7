/*
 * Checks the texts of the family invite sheet and what its actions hand to the share sheet, the
 * clipboard and the snackbar. The fixture supplies fakes for these, and parts() passes them to a
 * sheet together with a family of a chosen size.
 */
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/family_invite_sheet/familyinvitesheetmodel.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/platform/fakeclipboard.h"
#include "tests/support/platform/fakesystemshare.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

class FamilyInviteSheet : public ::testing::Test
{
protected:
    // Gives the snackbar a host, which the banner test needs to find a current banner.
    FamilyInviteSheet()
    {
        snackbar.addHost(&snackbarHost);
    }

    // Members are u0, u1 and so on, so the owner u0 is among them once there is at least one.
    family::FamilyInfo family(int members, const QString &code = u"ab12cd34"_s) const
    {
        family::FamilyInfo info { .id = u"f1"_s, .name = u"The Smiths"_s, .ownerId = u"u0"_s, .inviteCode = code };
        for (int i = 0; i < members; ++i) {
            info.members.append({ .userId = u"u"_s + QString::number(i) });
        }
        return info;
    }

    // Passes the fixture's own fakes, so a test can read afterwards what the sheet did to them.
    FamilyInviteParts parts()
    {
        return { .catalogue = catalogue, .snackbar = &snackbar, .clipboard = clipboard, .share = share };
    }

    Catalogue catalogue { lookupAppLocalizations(u"en") };
    ManualTimers timers;
    AppSnackbar snackbar { timers };
    QObject snackbarHost;
    FakeClipboard clipboard;
    FakeSystemShare share;
};

TEST_F(FamilyInviteSheet, NamesTheFamilyAndItsSeats)
{
    const FamilyInviteSheetModel sheet(parts(), family(2));
    EXPECT_EQ(sheet.title(), u"Invite to The Smiths"_s);
    EXPECT_EQ(sheet.seatsLine(), u"2 of 5 members · 3 spots left"_s);
    // Four of five seats taken leave one, which needs the singular "spot".
    const FamilyInviteSheetModel lastSeat(parts(), family(4));
    EXPECT_EQ(lastSeat.seatsLine(), u"4 of 5 members · 1 spot left"_s);
}

TEST_F(FamilyInviteSheet, CarriesOneLinkBuiltFromTheCodeEverywhere)
{
    FamilyInviteSheetModel sheet(parts(), family(2));
    const QString link = family(2).shareLink();
    EXPECT_EQ(sheet.link(), link);
    EXPECT_TRUE(link.endsWith(u"/ab12cd34"_s));
    sheet.share(QRectF(10, 20, 30, 40));
    // The share has to be given a turn of the event loop before its result is read.
    QCoreApplication::processEvents();
    ASSERT_EQ(share.texts().size(), 1);
    // Text, link action and clipboard must agree on one link.
    EXPECT_EQ(share.texts()[0].text, u"Join my family on Brindlewick! Code: ab12cd34 or use this link: "_s + link);
    EXPECT_EQ(share.texts()[0].subject, u"Join my Brindlewick family"_s);
    EXPECT_EQ(share.texts()[0].anchor, QRectF(10, 20, 30, 40));
    sheet.copyLink();
    EXPECT_EQ(clipboard.text(), link);
}

TEST_F(FamilyInviteSheet, CopiesTheCodeAloneWithItsBanner)
{
    FamilyInviteSheetModel sheet(parts(), family(2));
    sheet.copyCode();
    // The bare code is copied, without link or message.
    EXPECT_EQ(clipboard.text(), u"ab12cd34"_s);
    ASSERT_NE(snackbar.current(), nullptr);
    EXPECT_EQ(snackbar.current()->message(), u"Invite code copied!"_s);
}

} // namespace
} // namespace bw
