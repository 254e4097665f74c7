import QtQuick
import Brindlewick

// The collapsing header over the recipe's photo, laid out at the height the screen gives it. The touch
// form (a narrow window, full window) fades in its chrome, title and hairline over the last part of the
// collapse, with round buttons for back, edit and the menu; the desktop form (a wide window, or any
// embedded screen) has a back or close button, edit and the menu in dark discs and a white title that
// fades in from half of the collapse.
Item {
    id: header

    required property RecipeScreenView view
    required property bool touch
    // The window's width, which sizes the touch form.
    required property real windowWidth
    // The status area above the header; none on the desktop.
    property real topInset: 0

    readonly property Appearance colors: App.appearance
    readonly property real expandedHeight: header.touch ? RecipeHeaderMetrics.touchHeight(header.windowWidth) + header.topInset : RecipeHeaderMetrics.desktopHeight(!header.view.embedded)
    readonly property real collapsedHeight: 56 + header.topInset
    readonly property real chromeOpacity: header.touch ? RecipeHeaderMetrics.touchChromeOpacity(header.windowWidth, header.topInset, header.height) : 0
    readonly property bool showsHairline: header.touch && RecipeHeaderMetrics.touchShowsHairline(header.chromeOpacity)
    readonly property real titleOpacity: header.touch ? header.chromeOpacity : RecipeHeaderMetrics.desktopTitleOpacity(header.expandedHeight, header.topInset, header.height)
    readonly property RecipeImage hero: heroImage
    readonly property Item heroBackground: background

    // The actions menu's button, which the menu opens from.
    signal menuRequested(Item button)
    signal editRequested

    clip: true

    // The hero background: the photo, or the starter's picture, or the placeholder, under a gradient.
    // The desktop form's slides up slower than the header collapses; pulled beyond the top, either
    // form's grows with the header and zooms.
    Item {
        id: background

        readonly property var placement: RecipeHeaderMetrics.heroBackground(!header.touch, header.expandedHeight, header.collapsedHeight, header.height)

        objectName: "heroBackground"
        width: header.width
        y: background.placement.y
        height: background.placement.height

        RecipeImage {
            id: heroImage

            objectName: "heroImage"
            anchors.fill: parent
            reference: header.view.imagePath
            recipeId: header.view.recipeId
            // No tile here: a recipe without photo shows its starter picture or the placeholder.
            title: ""
            cacheHeight: Math.trunc(800 * Screen.devicePixelRatio)

            // A photo opens full screen once it shows: a server photo when its address has come.
            TapHandler {
                enabled: heroImage.branch !== RecipeImageChoice.Fallback && !heroImage.showsFallback && heroImage.photoStatus === Image.Ready
                onTapped: ImageViewers.showFullScreenImage(header, "recipe_image_" + header.view.recipeId, PhotoFiles.imageUrl(heroImage.photoReference))
            }
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: Qt.rgba(0, 0, 0, 0.5)
                }
                GradientStop {
                    position: 0.45
                    color: "transparent"
                }
                GradientStop {
                    position: 1
                    color: Qt.rgba(0, 0, 0, 0.5)
                }
            }
        }
    }

    // Touch form.
    Item {
        objectName: "touchHeader"
        anchors.fill: parent
        visible: header.touch

        Rectangle {
            objectName: "touchChromeFill"
            anchors.fill: parent
            color: header.colors.background
            opacity: header.chromeOpacity
        }
        Rectangle {
            objectName: "touchHairline"
            visible: header.showsHairline
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: header.colors.hairline
        }
        Row {
            x: 8
            y: header.topInset + 8
            width: parent.width - 16
            height: 40
            spacing: 0

            HeroButton {
                objectName: "touchBackButton"
                icon: "arrow_back_rounded"
                tooltip: L10n.backButtonTooltip
                chromeOpacity: header.chromeOpacity
                onClicked: header.view.requestLeave()
            }
            Item {
                width: 8
                height: 1
            }
            Text {
                objectName: "touchTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 40 - 8 - (touchEdit.visible ? 48 : 0) - 40
                text: header.view.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                opacity: header.chromeOpacity
                color: header.colors.text
                font.family: header.colors.typography.titleLarge.family
                font.pixelSize: 18
                font.weight: Font.DemiBold
            }
            HeroButton {
                id: touchEdit

                objectName: "touchEditButton"
                visible: !header.view.readOnly
                icon: "edit_outlined"
                tooltip: L10n.actionEdit
                chromeOpacity: header.chromeOpacity
                onClicked: header.editRequested()
            }
            Item {
                visible: touchEdit.visible
                width: 8
                height: 1
            }
            HeroButton {
                id: touchMenu

                objectName: "touchMenuButton"
                icon: "more_horiz"
                tooltip: L10n.moreLabel
                chromeOpacity: header.chromeOpacity
                onClicked: header.menuRequested(touchMenu)
            }
        }
    }

    // Desktop form.
    Item {
        objectName: "desktopHeader"
        anchors.fill: parent
        visible: !header.touch

        HeroDiscButton {
            objectName: header.view.embedded ? "desktopCloseButton" : "desktopBackButton"
            x: 8
            y: header.topInset + 8
            glyph: header.view.embedded ? "close" : "arrow_back"
            tooltip: header.view.embedded ? L10n.closeTooltip : L10n.backButtonTooltip
            onClicked: header.view.requestLeave()
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 8
            y: header.topInset + 8
            spacing: 4

            HeroDiscButton {
                objectName: "desktopEditButton"
                visible: !header.view.readOnly
                glyph: "edit"
                tooltip: L10n.actionEdit
                onClicked: header.editRequested()
            }
            HeroDiscButton {
                id: desktopMenu

                objectName: "desktopMenuButton"
                glyph: "more_vert"
                tooltip: L10n.moreLabel
                onClicked: header.menuRequested(desktopMenu)
            }
        }
        // The background slides up slower than the header collapses, so its own dark bottom leaves the
        // header and the white title would stand on the bare photo: a dark band under the title, as
        // strong as the title is, keeps it readable over a light photo.
        Rectangle {
            objectName: "desktopTitleScrim"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: header.collapsedHeight
            opacity: header.titleOpacity
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: "transparent"
                }
                GradientStop {
                    position: 1
                    color: Qt.rgba(0, 0, 0, 0.6)
                }
            }
        }
        Text {
            objectName: "desktopTitle"
            x: 54
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            width: (parent.width - 54 - 96) / desktopTitleScale.xScale
            transformOrigin: Item.BottomLeft
            text: header.view.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            opacity: header.titleOpacity
            color: "white"
            font.family: header.colors.typography.titleMedium.family
            font.pixelSize: 16
            font.weight: Font.DemiBold
            transform: Scale {
                id: desktopTitleScale

                readonly property real progress: header.expandedHeight > header.collapsedHeight ? Math.max(0, Math.min(1, (header.height - header.collapsedHeight) / (header.expandedHeight - header.collapsedHeight))) : 0

                origin.y: 22
                xScale: 1 + 0.5 * desktopTitleScale.progress
                yScale: desktopTitleScale.xScale
            }
        }
    }
}
