pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The about screen of "/about": the icon, the name, the version and the description, the product's
// pages, the community chat, the bug report, the store's review page where the build has one, the
// licences of what the program bundles and the rights notice, on one column at most 760 wide. Every
// link opens outside the program; one that cannot be opened is told at the bottom for 4 s. The licence
// page goes on the screen's own page stack, and back from it returns here.
Page {
    id: screen

    // What the router view hands every page; the screen reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    property AppRouter router: App.router
    property AboutServices services: App.about
    // The program's icon; a picture that cannot be read shows the emoji box instead.
    property url iconSource: "qrc:/assets/images/icon.png"
    readonly property bool canClose: screen.SettingsPaneHost.inPane || (screen.router !== null && screen.router.canPop)
    readonly property AboutScreenModel about: aboutModel
    readonly property Appearance colors: App.appearance
    readonly property bool showsLicences: pages.depth > 1

    function openLicences() {
        if (pages.depth === 1)
            pages.push(licencesComponent);
    }

    function back() {
        if (pages.depth > 1)
            pages.pop();
        else if (screen.SettingsPaneHost.inPane)
            screen.SettingsPaneHost.close(screen.router);
        else if (screen.router.canPop && !screen.router.refusesBack())
            screen.router.pop();
    }

    objectName: "aboutScreen"

    background: Rectangle {
        color: screen.colors.background
    }

    AboutScreenModel {
        id: aboutModel

        services: screen.services
        onOpenFailed: message => bottomMessage.show(message, "")
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: screen.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: screen.canClose || screen.showsLicences ? 4 : 20
            anchors.rightMargin: 16
            spacing: 4

            ToolbarIconButton {
                objectName: "aboutBack"
                visible: screen.canClose || screen.showsLicences
                icon: "arrow_back_rounded"
                tooltip: L10n.backButtonTooltip
                boxSize: 32
                iconSize: 18
                onClicked: screen.back()
            }
            Label {
                objectName: "screenTitle"
                Layout.fillWidth: true
                text: screen.showsLicences ? L10n.aboutLicenses : L10n.settingsAbout
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: screen.colors.text
                font: screen.colors.typography.appBarTitle
            }
        }
    }

    // One pixel, 52 in from the start, between the rows of a group.
    component Divider: Rectangle {
        Layout.fillWidth: true
        Layout.leftMargin: 52
        implicitHeight: 1
        color: Qt.rgba(screen.colors.scheme.outline.r, screen.colors.scheme.outline.g, screen.colors.scheme.outline.b, 0.1)
    }

    StackView {
        id: pages

        objectName: "aboutPages"
        anchors.fill: parent
        initialItem: aboutPage
    }

    Component {
        id: licencesComponent

        LicencesPage {
            about: aboutModel
            iconSource: screen.iconSource
        }
    }

    Item {
        id: aboutPage

        ConstrainScrollable {
            id: cap

            anchors.fill: parent
            maxWidth: 760
            minSidePadding: 16
            topPadding: 16
            bottomPadding: 32

            Flickable {
                id: list

                objectName: "aboutList"
                anchors.fill: parent
                contentWidth: list.width
                contentHeight: content.implicitHeight + cap.insets.top + cap.insets.bottom
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                ScrollBar.vertical: ScrollBar {}

                ColumnLayout {
                    id: content

                    x: cap.insets.left
                    y: cap.insets.top
                    width: Math.max(0, list.width - cap.insets.left - cap.insets.right)
                    spacing: 0

                    Item {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: 96
                        Layout.preferredHeight: 96

                        BoxShadow {
                            anchors.fill: parent
                            visible: !fallbackIcon.visible
                            radius: 24
                            offsetY: 6
                            blur: 18
                            color: Qt.rgba(screen.colors.primary.r, screen.colors.primary.g, screen.colors.primary.b, 0.3)
                        }
                        RoundedPicture {
                            id: icon

                            objectName: "aboutIcon"
                            anchors.fill: parent
                            source: screen.iconSource
                            radius: 24
                            visible: !fallbackIcon.visible
                        }
                        Rectangle {
                            id: fallbackIcon

                            objectName: "aboutIconFallback"
                            anchors.fill: parent
                            radius: 24
                            visible: icon.status === RoundedPicture.Error || icon.status === RoundedPicture.Null
                            color: screen.colors.scheme.primaryContainer

                            Text {
                                anchors.centerIn: parent
                                text: "📖✨"
                                textFormat: Text.PlainText
                                font.pixelSize: 34
                            }
                        }
                    }

                    Text {
                        objectName: "aboutAppTitle"
                        Layout.fillWidth: true
                        Layout.topMargin: 20
                        horizontalAlignment: Text.AlignHCenter
                        text: L10n.appTitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: screen.colors.text
                        font.family: screen.colors.typography.headlineSmall.family
                        font.pixelSize: screen.colors.typography.headlineSmall.pixelSize
                        font.weight: Font.Bold
                    }

                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: 8
                        implicitWidth: versionPill.implicitWidth + 24
                        implicitHeight: versionPill.implicitHeight + 8
                        radius: height / 2
                        color: Qt.rgba(screen.colors.scheme.primaryContainer.r, screen.colors.scheme.primaryContainer.g, screen.colors.scheme.primaryContainer.b, 0.5)

                        Text {
                            id: versionPill

                            objectName: "aboutVersion"
                            anchors.centerIn: parent
                            text: "v" + aboutModel.versionText
                            textFormat: Text.PlainText
                            color: screen.colors.primary
                            font: screen.colors.typography.labelLarge
                        }
                    }

                    Text {
                        Layout.fillWidth: true
                        Layout.topMargin: 16
                        horizontalAlignment: Text.AlignHCenter
                        text: L10n.aboutDescription
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: screen.colors.textSecondary
                        font: screen.colors.typography.bodyMedium
                    }

                    AboutCard {
                        objectName: "aboutLinksCard"
                        Layout.fillWidth: true
                        Layout.topMargin: 28

                        AboutTile {
                            objectName: "aboutWebsite"
                            Layout.fillWidth: true
                            glyph: "public"
                            title: L10n.aboutWebsite
                            subtitle: aboutModel.websiteDomain
                            onClicked: aboutModel.open("website")
                        }
                        Divider {}
                        AboutTile {
                            objectName: "aboutPrivacy"
                            Layout.fillWidth: true
                            glyph: "privacy_tip_outlined"
                            title: L10n.aboutPrivacyPolicy
                            subtitle: L10n.aboutPrivacyPolicySub
                            onClicked: aboutModel.open("privacy")
                        }
                        Divider {}
                        AboutTile {
                            objectName: "aboutTerms"
                            Layout.fillWidth: true
                            glyph: "article_outlined"
                            title: L10n.aboutTermsOfService
                            subtitle: L10n.aboutTermsOfServiceSub
                            onClicked: aboutModel.open("terms")
                        }
                    }

                    AboutCard {
                        objectName: "aboutCommunityCard"
                        Layout.fillWidth: true
                        Layout.topMargin: 16

                        AboutTile {
                            objectName: "aboutCommunity"
                            Layout.fillWidth: true
                            glyph: "forum_outlined"
                            title: L10n.aboutCommunity
                            subtitle: L10n.aboutCommunitySub
                            onClicked: aboutModel.open("community")
                        }
                        Divider {}
                        AboutTile {
                            objectName: "aboutReportBug"
                            Layout.fillWidth: true
                            glyph: "bug_report_outlined"
                            title: L10n.aboutReportBug
                            subtitle: L10n.aboutReportBugSub
                            onClicked: aboutModel.open("bugReport")
                        }
                        Divider {
                            objectName: "aboutRateDivider"
                            visible: aboutModel.showsRating
                        }
                        AboutTile {
                            objectName: "aboutRate"
                            Layout.fillWidth: true
                            visible: aboutModel.showsRating
                            glyph: "star_outline"
                            title: L10n.aboutRateApp
                            subtitle: L10n.aboutRateAppSub
                            onClicked: aboutModel.open("rate")
                        }
                    }

                    AboutCard {
                        Layout.fillWidth: true
                        Layout.topMargin: 16

                        AboutTile {
                            objectName: "aboutLicenses"
                            Layout.fillWidth: true
                            glyph: "gavel"
                            title: L10n.aboutLicenses
                            subtitle: L10n.aboutLicensesSub
                            onClicked: screen.openLicences()
                        }
                    }

                    Text {
                        Layout.fillWidth: true
                        Layout.topMargin: 28
                        horizontalAlignment: Text.AlignHCenter
                        text: L10n.madeWithLove
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: screen.colors.scheme.outline
                        font: screen.colors.typography.bodyMedium
                    }

                    Text {
                        objectName: "aboutRightsNotice"
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        horizontalAlignment: Text.AlignHCenter
                        text: aboutModel.rightsNotice
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Qt.rgba(screen.colors.scheme.outline.r, screen.colors.scheme.outline.g, screen.colors.scheme.outline.b, 0.7)
                        font: screen.colors.typography.labelSmall
                    }
                }
            }
        }
    }

    BottomMessageBar {
        id: bottomMessage

        objectName: "aboutBottomMessage"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        z: 2
    }
}
