import QtQuick
import QtQuick.Controls
import Brindlewick

// The account at the top of the more screen: the avatar circle, the name or "Guest" and the e-mail or
// the sign-in hint, and below it, while signed out, the "Continue with Google" button. The row opens
// the account screen only where the model allows it, and shows no chevron otherwise. Signed in, the
// account's community figures follow once the process has any.
Column {
    id: header

    required property MoreScreenModel model
    readonly property Appearance colors: App.appearance

    spacing: 0

    AbstractButton {
        id: row

        objectName: "moreProfileHeader"
        width: header.width
        height: 56 + 24
        enabled: header.model.headerTappable
        hoverEnabled: true
        padding: 12
        Accessible.role: Accessible.Button
        Accessible.name: header.model.title
        onClicked: header.model.openAccount()

        background: Rectangle {
            radius: 12
            color: row.enabled && row.hovered ? header.colors.hoverFill : "transparent"
        }

        contentItem: content

        Item {
            id: content

            Rectangle {
                id: circle

                objectName: "moreAvatar"
                width: 56
                height: 56
                radius: 28
                anchors.verticalCenter: parent.verticalCenter
                color: header.colors.selectedFill

                MemberAvatar {
                    id: picture

                    objectName: "moreAvatarPicture"
                    anchors.fill: parent
                    visible: picture.showsPicture
                    initial: ""
                    source: header.model.avatarSource
                    size: 56
                    ringColor: "transparent"
                }
                Text {
                    objectName: "moreAvatarInitial"
                    anchors.centerIn: parent
                    visible: !picture.showsPicture && header.model.initial.length > 0
                    text: header.model.initial
                    textFormat: Text.PlainText
                    color: header.colors.primary
                    font.pointSize: TextSizes.points(22 * header.colors.textScale)
                    font.weight: Font.Bold
                }
                AppIcon {
                    objectName: "moreAvatarIcon"
                    anchors.centerIn: parent
                    visible: !picture.showsPicture && header.model.initial.length === 0
                    name: "person"
                    size: 28
                    color: header.colors.primary
                }
            }
            Column {
                anchors.left: circle.right
                anchors.leftMargin: 16
                anchors.right: chevron.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                Text {
                    objectName: "moreProfileTitle"
                    width: parent.width
                    text: header.model.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: header.colors.text
                    font.pointSize: TextSizes.points(24 * header.colors.textScale)
                    font.weight: Font.DemiBold
                }
                Text {
                    objectName: "moreProfileSubtitle"
                    width: parent.width
                    text: header.model.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: header.colors.textMuted
                    font.pointSize: TextSizes.points(13 * header.colors.textScale)
                }
            }
            AppIcon {
                id: chevron

                objectName: "moreProfileChevron"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: header.model.headerTappable
                width: visible ? 20 : 0
                name: "chevron_right_rounded"
                size: 20
                color: header.colors.textMuted
            }
        }
    }

    Item {
        width: header.width
        height: 12
        visible: header.model.showsSignIn
    }

    // The sign-in: one outlined button across the width.
    AbstractButton {
        id: signIn

        objectName: "moreSignInGoogle"
        width: header.width
        height: 46
        visible: header.model.showsSignIn
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: header.model.signInLabel
        onClicked: header.model.signInWithGoogle()

        background: Rectangle {
            radius: 12
            color: signIn.hovered ? header.colors.hoverFill : "transparent"
            border.width: 1
            border.color: Qt.rgba(header.colors.text.r, header.colors.text.g, header.colors.text.b, 0.18)
        }

        contentItem: Item {
            Row {
                anchors.centerIn: parent
                spacing: 12

                Text {
                    text: "G"
                    textFormat: Text.PlainText
                    color: header.colors.text
                    font.pointSize: TextSizes.points(17 * header.colors.textScale)
                    font.weight: Font.Bold
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    objectName: "moreSignInLabel"
                    text: header.model.signInLabel
                    textFormat: Text.PlainText
                    color: header.colors.text
                    font.pointSize: TextSizes.points(15 * header.colors.textScale)
                    font.weight: Font.DemiBold
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }

    Item {
        width: header.width
        height: 12
        visible: header.model.showsFigures
    }

    // The account's community figures, once there are any: followers, following and downloads.
    AbstractButton {
        id: figures

        objectName: "moreCommunityFigures"
        width: header.width
        height: 72
        visible: header.model.showsFigures
        enabled: header.model.figuresTappable
        Accessible.role: Accessible.Button
        onClicked: header.model.openCommunity()

        background: Rectangle {
            radius: 12
            color: "transparent"
            border.width: 1
            border.color: header.colors.hairline
        }

        contentItem: Row {
            Figure {
                objectName: "moreFollowers"
                width: figures.width / 3
                height: figures.height
                number: header.model.followersText
                label: header.model.followersLabel
            }
            Figure {
                objectName: "moreFollowing"
                width: figures.width / 3
                height: figures.height
                number: header.model.followingText
                label: header.model.followingLabel
            }
            Figure {
                objectName: "moreDownloads"
                width: figures.width / 3
                height: figures.height
                number: header.model.downloadsText
                label: header.model.downloadsLabel
            }
        }
    }

    // One column of the figures: the number over its label.
    component Figure: Item {
        id: figure

        required property string number
        required property string label
        readonly property Appearance colors: App.appearance

        Column {
            anchors.centerIn: parent
            spacing: 2

            Text {
                objectName: "moreFigureNumber"
                anchors.horizontalCenter: parent.horizontalCenter
                text: figure.number
                textFormat: Text.PlainText
                color: figure.colors.text
                font.family: "Fraunces"
                font.pointSize: TextSizes.points(20 * figure.colors.textScale)
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "moreFigureLabel"
                anchors.horizontalCenter: parent.horizontalCenter
                text: figure.label
                textFormat: Text.PlainText
                color: figure.colors.textMuted
                font.pointSize: TextSizes.points(12 * figure.colors.textScale)
            }
        }
    }
}
