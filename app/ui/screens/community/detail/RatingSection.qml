pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The publication's rating: the read-only stars of the average with its count and, when there is an
// average, the number with one decimal; below them the own five stars to tap, or for the own
// publication only the note that it cannot be rated. The own publication without ratings shows
// nothing. While a rating is sent the stars take no taps and a small spinner follows them.
Rectangle {
    id: section

    required property real averageRating
    required property string averageText
    required property int ratingCount
    required property int ownRating
    required property bool ratingInProgress
    required property bool own

    readonly property Appearance colors: App.appearance
    readonly property bool shown: !(section.own && section.ratingCount === 0)

    signal rate(int stars)

    objectName: "ratingSection"
    visible: section.shown
    implicitHeight: section.shown ? rows.implicitHeight + 24 : 0
    radius: 12
    color: Qt.rgba(section.colors.scheme.primaryContainer.r, section.colors.scheme.primaryContainer.g, section.colors.scheme.primaryContainer.b, 0.35)

    ColumnLayout {
        id: rows

        x: 12
        y: 12
        width: section.width - 24
        spacing: 8

        RowLayout {
            Layout.fillWidth: true

            StarRating {
                objectName: "averageStars"
                rating: section.averageRating
                count: section.ratingCount
            }
            Item {
                Layout.fillWidth: true
            }
            Label {
                objectName: "averageText"
                visible: section.averageRating > 0
                text: section.averageText
                textFormat: Text.PlainText
                font.pixelSize: 16
                font.weight: Font.Bold
                color: section.colors.text
            }
        }
        Label {
            objectName: "cannotRateOwn"
            visible: section.own
            Layout.fillWidth: true
            text: L10n.communityCannotRateOwnCookbook
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.italic: true
            font.pixelSize: 13
            color: section.colors.scheme.outline
        }
        RowLayout {
            objectName: "ownRating"
            visible: !section.own
            Layout.fillWidth: true
            spacing: 4

            Label {
                objectName: "rateLabel"
                text: section.ownRating < 1 ? L10n.communityRateThis : L10n.communityYourRating
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: section.colors.text
            }
            Item {
                Layout.fillWidth: true
            }
            Repeater {
                model: 5

                AbstractButton {
                    id: star

                    required property int index
                    readonly property int stars: star.index + 1
                    readonly property bool filled: section.ownRating >= star.stars

                    objectName: "rateStar" + star.stars
                    implicitWidth: 36
                    implicitHeight: 36
                    enabled: !section.ratingInProgress
                    hoverEnabled: true
                    Accessible.name: String(star.stars)
                    onClicked: section.rate(star.stars)
                    contentItem: AppIcon {
                        name: star.filled ? "star" : "star_border"
                        size: 28
                        color: star.filled ? section.colors.scheme.primary : section.colors.scheme.outline
                    }
                    background: null
                }
            }
            BusyIndicator {
                objectName: "ratingSpinner"
                visible: section.ratingInProgress
                running: section.ratingInProgress
                implicitWidth: 20
                implicitHeight: 20
            }
        }
    }
}
