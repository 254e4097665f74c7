pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Brindlewick

// The first route: a 2.8-second animated title card on parchment (the splash picture with a pulsing
// glow, a shimmer and sparkles, the two-word title and the tagline), then home, or the link that
// arrived while it played.
Item {
    id: splash

    required property AppRouter router
    required property SplashLinks links
    // Scales every text of the card, as the text size setting does everywhere.
    required property real textScale
    // Whether the frames advance the card; a test holds them and sets the time itself.
    property bool playing: true
    readonly property SplashViewModel viewModel: splashModel

    SplashViewModel {
        id: splashModel

        router: splash.router
        links: splash.links
    }

    FrameAnimation {
        id: frames

        running: splash.playing
        onTriggered: splashModel.elapsed = frames.elapsedTime * 1000
    }

    // The same parchment in every theme.
    Rectangle {
        anchors.fill: parent
        color: "#EEBE8D"
    }

    Column {
        id: card

        objectName: "card"
        anchors.centerIn: parent
        opacity: splashModel.exitFade
        // Scaled down as a whole to fit a small window, never up.
        scale: Math.min(1, splash.width / Math.max(1, card.implicitWidth), splash.height / Math.max(1, card.implicitHeight))

        Item {
            id: pictureBox

            anchors.horizontalCenter: parent.horizontalCenter
            width: 300
            height: 300
            scale: splashModel.iconScale
            opacity: splashModel.iconFade

            SplashGlow {
                anchors.centerIn: parent
                color: "#FFD700"
                opacity: splashModel.glowPulse * 0.35
                diameter: 280
                blur: 35
                spread: 8
            }
            SplashGlow {
                anchors.centerIn: parent
                color: "#E8A850"
                opacity: splashModel.glowPulse * 0.25
                diameter: 280
                blur: 60
                spread: 15
            }

            // The picture, fitted inside 260 by 260 with corners rounded by 40.
            RoundedPicture {
                anchors.centerIn: parent
                width: 260
                height: 260
                visible: splashModel.hasPicture
                source: splashModel.hasPicture ? splashModel.pictureSource : ""
                radius: 40
                fillMode: RoundedPicture.Fit
            }

            // A band of light that crosses the picture once, top left to bottom right.
            Shape {
                anchors.centerIn: parent
                width: 260
                height: 260
                visible: splashModel.shimmerStarted

                ShapePath {
                    strokeColor: "transparent"
                    strokeWidth: 0
                    // A white film at 10 % under a band of white at 35 %.
                    fillGradient: LinearGradient {
                        x1: 0
                        y1: 0
                        x2: 260
                        y2: 260

                        GradientStop {
                            position: Math.min(1, Math.max(0, splashModel.shimmerPosition - 0.3))
                            color: "transparent"
                        }
                        GradientStop {
                            position: Math.min(1, Math.max(0, splashModel.shimmerPosition))
                            color: Qt.rgba(1, 1, 1, 0.1 * 0.35)
                        }
                        GradientStop {
                            position: Math.min(1, Math.max(0, splashModel.shimmerPosition + 0.3))
                            color: "transparent"
                        }
                    }

                    PathSvg {
                        path: "M 40 0 H 220 A 40 40 0 0 1 260 40 V 220 A 40 40 0 0 1 220 260 H 40 A 40 40 0 0 1 0 220 V 40 A 40 40 0 0 1 40 0 Z"
                    }
                }
            }

            Item {
                objectName: "sparkles"
                anchors.fill: parent
                visible: splashModel.sparklesShown
                opacity: splashModel.sparkleOpacity

                Repeater {
                    model: splashModel.sparkleRects.length

                    Item {
                        id: sparkle

                        required property int index
                        readonly property rect area: splashModel.sparkleRects[sparkle.index]

                        x: sparkle.area.x
                        y: sparkle.area.y
                        width: sparkle.area.width
                        height: sparkle.area.height

                        SplashGlow {
                            anchors.centerIn: parent
                            color: "#FFD700"
                            opacity: 0.5
                            diameter: sparkle.width
                            blur: 4
                            spread: 1
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: width / 2
                            color: "#FFD700"
                        }
                    }
                }
            }
        }

        Item {
            width: 1
            height: 36
        }

        Item {
            objectName: "title"
            anchors.horizontalCenter: parent.horizontalCenter
            implicitWidth: title.implicitWidth
            implicitHeight: title.implicitHeight
            opacity: splashModel.titleFade
            transform: Translate {
                y: splashModel.titleSlide
            }

            Column {
                id: title

                TitleLine {
                    text: L10n.splashRecipe
                    pixelSize: 44 * splash.textScale
                }
                TitleLine {
                    text: L10n.splashBrindlewick
                    pixelSize: 44 * splash.textScale
                }
            }
        }

        Item {
            width: 1
            height: 14
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            opacity: splashModel.subtitleFade
            spacing: 10

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 50
                height: 1.5
                gradient: Gradient {
                    orientation: Gradient.Horizontal

                    GradientStop {
                        position: 0
                        color: "transparent"
                    }
                    GradientStop {
                        position: 1
                        color: "#998B6914"
                    }
                }
            }
            // A four-pointed sparkle.
            Shape {
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16

                ShapePath {
                    strokeColor: "transparent"
                    strokeWidth: 0
                    fillColor: "#B38B6914"

                    PathSvg {
                        path: "M 8 1 Q 9 7 15 8 Q 9 9 8 15 Q 7 9 1 8 Q 7 7 8 1 Z"
                    }
                }
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 50
                height: 1.5
                gradient: Gradient {
                    orientation: Gradient.Horizontal

                    GradientStop {
                        position: 0
                        color: "#998B6914"
                    }
                    GradientStop {
                        position: 1
                        color: "transparent"
                    }
                }
            }
        }

        Item {
            width: 1
            height: 14
        }

        Text {
            objectName: "tagline"
            anchors.horizontalCenter: parent.horizontalCenter
            opacity: splashModel.subtitleFade
            text: L10n.splashTagline
            textFormat: Text.PlainText
            color: "#CC7A5030"
            font.family: "Cormorant Garamond"
            font.pixelSize: 17 * splash.textScale
            font.italic: true
            font.letterSpacing: 1.5
        }
    }

    // One line of the title, over its soft shadow.
    component TitleLine: Item {
        id: line

        required property string text
        required property real pixelSize

        anchors.horizontalCenter: parent.horizontalCenter
        implicitWidth: lineText.implicitWidth
        implicitHeight: lineText.implicitHeight

        Text {
            x: 1
            y: 2
            text: line.text
            textFormat: Text.PlainText
            color: "#405D3A1A"
            font: lineText.font
            lineHeight: 1.1
        }
        Text {
            id: lineText

            text: line.text
            textFormat: Text.PlainText
            color: "#5D3A1A"
            font.family: "Uncial Antiqua"
            font.pixelSize: line.pixelSize
            font.weight: Font.Bold
            font.letterSpacing: 2
            lineHeight: 1.1
        }
    }
}
