import QtQuick
import QtTest
import Brindlewick
import BrindlewickTest
import BrindlewickTesting

// The community controls over the fake backend: the tag picker's choice and its revision, the cards'
// texts and photos through the real provider (none asked for an empty path, the placeholders for a
// missing one and a failing one), the stars, and the followed creators' rail signed out and in.
Item {
    id: root

    width: 1280
    height: 840

    CommunityWidgetsFixture {
        id: fixture
    }

    Component {
        id: pickerComponent

        CommunityTagPicker {
            width: 600
        }
    }

    Component {
        id: feedCardComponent

        CommunityFeedCard {
            width: 320
            saved: false
            services: fixture.services
        }
    }

    Component {
        id: cookbookCardComponent

        CommunityCookbookCard {
            width: 260
            services: fixture.services
        }
    }

    Component {
        id: imageComponent

        CommunityImage {
            services: fixture.services
        }
    }

    Component {
        id: starsComponent

        StarRating {}
    }

    Component {
        id: railComponent

        CreatorsYouFollowRail {
            width: 800
            services: fixture.services
        }
    }

    Component {
        id: creatorCardComponent

        CreatorCookbookCard {
            width: 160
            height: 200
            services: fixture.services
        }
    }

    TestCase {
        name: "CommunityWidgets"
        when: windowShown

        function findNamed(item, name) {
            if (!item)
                return null;
            if (item.objectName === name)
                return item;
            const children = item.children || [];
            for (let i = 0; i < children.length; ++i) {
                const found = findNamed(children[i], name);
                if (found)
                    return found;
            }
            return null;
        }

        // The texts of a meta line's runs, in order.
        function textsOf(item) {
            let texts = "";
            const children = item.children || [];
            for (let i = 0; i < children.length; ++i)
                texts += children[i].text !== undefined ? children[i].text : textsOf(children[i]);
            return texts;
        }

        // The chips' flow places a changed row of chips on its next polish.
        function tap(picker, name) {
            waitForItemPolished(findNamed(picker, "tagChips"));
            mouseClick(findNamed(picker, name));
        }

        function recipe(fields) {
            return fixture.recipeItem(JSON.stringify(Object.assign({ id: "r1", title: "Soup", cookbook: { id: "p1", title: "Winter", kind: "cookbook", publisher: { name: "Ann" } } }, fields)));
        }

        function publication(fields) {
            return fixture.publicationItem(JSON.stringify(Object.assign({ id: "p1", title: "Winter soups", recipeCount: 5, publisher: { id: "ann", name: "Ann" } }, fields)));
        }

        function test_tagPickerKeepsItsChoiceUntilANewRevision() {
            const picker = createTemporaryObject(pickerComponent, root, { tags: ["vegan"], revision: 1 });
            const edited = createTemporaryObject(signalSpyComponent, root, { target: picker, signalName: "tagsEdited" });
            tryCompare(picker, "chosen", ["vegan"]);
            verify(!findNamed(picker, "customChip_gluten-free"));

            const field = findNamed(picker, "customTagField");
            field.text = "  Gluten Free!! ";
            field.accepted();
            compare(field.text, "", "a new tag clears the field");
            compare(picker.chosen, ["vegan", "gluten-free"]);
            verify(!findNamed(picker, "customChip_gluten-free"), "the preset chip stands for it");
            compare(edited.count, 1);

            field.text = "Gluten free";
            field.accepted();
            compare(field.text, "Gluten free", "a tag already chosen stays in the field");
            field.text = "!!!";
            field.accepted();
            compare(field.text, "!!!");

            field.text = "Mom's_best";
            mouseClick(findNamed(picker, "addTagButton"));
            compare(field.text, "", "the add button adds as Enter does");
            verify(findNamed(picker, "customChip_mom-s-best"));
            tap(picker, "presetChip_keto");
            tap(picker, "presetChip_soups");
            compare(picker.chosen.length, 5);
            const counter = findNamed(picker, "tagCounter");
            compare(counter.text, "5/5 tags selected");
            compare(counter.color, App.appearance.error);

            const reports = edited.count;
            tap(picker, "presetChip_drinks");
            compare(picker.chosen.length, 5, "a sixth is refused");
            compare(edited.count, reports + 1, "and still reported");

            // The host hands back the picker's own list at the same revision: the choice stays.
            picker.tags = edited.signalArguments[edited.count - 1][0];
            wait(0);
            compare(picker.chosen.length, 5);
            // A new list at a new revision replaces it.
            picker.tags = ["a", "b", "c", "d", "e", "f", "g"];
            picker.revision = 2;
            tryCompare(picker, "chosen", ["a", "b", "c", "d", "e", "f", "g"]);
            tap(picker, "presetChip_vegan");
            compare(picker.chosen.length, 7, "seven handed in show whole; nothing is added");
            tap(picker, "customChip_c");
            compare(picker.chosen.length, 6, "removals work");

            picker.tags = [];
            picker.revision = 3;
            tryCompare(picker, "chosen", []);
            verify(!findNamed(picker, "tagCounter").visible, "no counter without a tag");
        }

        function test_feedCardTexts() {
            const requests = fixture.photoRequests();
            const created = new Date(Date.now() - 86400000).toISOString();
            const card = createTemporaryObject(feedCardComponent, root, {
                item: recipe({ title: "<b>x</b><img src=https://example.org/a.png>", servings: "4", downloadCount: 3, createdAt: created, ingredients: [{ name: "a" }, { name: "Sauce", notes: "__header__" }, { name: "b" }] }),
                compact: false });
            compare(findNamed(card, "feedCardTitle").text, "<b>x</b><img src=https://example.org/a.png>");
            compare(findNamed(card, "feedCardTitle").textFormat, Text.PlainText);
            wait(50);
            compare(fixture.photoRequests(), requests, "a title's markup loads nothing");
            verify(!findNamed(card, "feedCardTimeChip").visible, "no times, no chip");
            verify(findNamed(card, "feedCardSave").visible, "the save button stays");
            compare(textsOf(findNamed(card, "feedCardMeta")), "2 ingredients  ·  4 servings  ·  3 saves");
            verify(findNamed(card, "feedCardNewBadge").visible);
            compare(findNamed(card, "feedCardBylineTitle").text, "Winter");
            compare(findNamed(card, "feedCardBylineAuthor").text, "by Ann");
            const byline = createTemporaryObject(signalSpyComponent, root, { target: card, signalName: "bylineTapped" });
            const taps = createTemporaryObject(signalSpyComponent, root, { target: card, signalName: "tapped" });
            const saves = createTemporaryObject(signalSpyComponent, root, { target: card, signalName: "saveTapped" });
            mouseClick(findNamed(card, "feedCardByline"));
            compare(byline.count, 1);
            mouseClick(findNamed(card, "feedCardSave"));
            compare(saves.count, 1);
            compare(taps.count, 0);
            mouseClick(findNamed(card, "feedCardTitle"));
            compare(taps.count, 1);
            compare(CommunityCardFormat.publicationRoute("a/b?c"), "/community/a%2Fb%3Fc");

            const single = createTemporaryObject(feedCardComponent, root, {
                item: recipe({ prepTimeMinutes: 10, cookTimeMinutes: 5, cookbook: { id: "p2", title: "Soup", kind: "recipe", publisher: { name: "Ann" } } }), compact: false });
            verify(findNamed(single, "feedCardTimeChip").visible);
            compare(findNamed(single, "feedCardTime").text, "15 min");
            verify(!findNamed(single, "feedCardBylineTitle").visible);
            compare(findNamed(single, "feedCardBylineAuthor").text, "by Ann");
            const singleByline = createTemporaryObject(signalSpyComponent, root, { target: single, signalName: "bylineTapped" });
            mouseClick(findNamed(single, "feedCardByline"));
            compare(singleByline.count, 0, "a single recipe's byline cannot be tapped");
            verify(!findNamed(single, "feedCardNewBadge").visible, "no time, no mark");
        }

        function test_cookbookCardTexts() {
            const tagged = createTemporaryObject(cookbookCardComponent, root, { item: publication({ downloadCount: 0, tags: " vegan, quick" }) });
            compare(textsOf(findNamed(tagged, "cookbookCardRecipes")), "5 recipes");
            verify(findNamed(tagged, "cookbookCardDot").visible);
            compare(findNamed(tagged, "cookbookCardTagText").text, "vegan");
            const untagged = createTemporaryObject(cookbookCardComponent, root, { item: publication({ tags: ",quick" }) });
            verify(!findNamed(untagged, "cookbookCardDot").visible);
            verify(!findNamed(untagged, "cookbookCardTag").visible);
            const saved = createTemporaryObject(cookbookCardComponent, root, { item: publication({ downloadCount: 3, tags: "vegan" }) });
            compare(textsOf(findNamed(saved, "cookbookCardSaves")), "3 saves");
            verify(!findNamed(saved, "cookbookCardTag").visible);
            const anonymous = createTemporaryObject(cookbookCardComponent, root, { item: publication({ publisher: { id: "x" } }) });
            compare(findNamed(anonymous, "cookbookCardPublisher").text, "Anonymous Chef");
        }

        function test_photosComeThroughTheProvider() {
            fixture.addPhoto("p1", "covers/a.png", 600, 400, "#3366aa");
            const before = fixture.photoRequests();
            const empty = createTemporaryObject(imageComponent, root, { width: 56, height: 56, publicationId: "p1", photoPath: "", themedPlaceholder: true });
            wait(50);
            compare(fixture.photoRequests(), before, "an empty path asks nothing");
            verify(findNamed(empty, "communityThemedPlaceholder"));

            const shown = createTemporaryObject(imageComponent, root, { width: 300, height: 200, publicationId: "p1", photoPath: "covers/a.png", decodeWidth: 640 });
            tryVerify(() => shown.showsPhoto, 5000);
            compare(findNamed(shown, "communityPhoto").implicitWidth, 600, "decoded at most at its own size");

            const failing = createTemporaryObject(imageComponent, root, { width: 56, height: 56, publicationId: "p1", photoPath: "covers/none.png" });
            tryVerify(() => failing.showsPlaceholder, 5000);
            tryVerify(() => findNamed(failing, "communityAssetPlaceholder").visible, 5000);
            verify(!findNamed(failing, "communityGradientPlaceholder").visible);

            // Without the placeholder picture, the gradient stands in.
            const noAsset = createTemporaryObject(imageComponent, root, { width: 56, height: 56, publicationId: "p1", photoPath: "covers/none.png", placeholderAsset: "qrc:/assets/images/none.png" });
            tryVerify(() => findNamed(noAsset, "communityGradientPlaceholder").visible, 5000);
            compare(findNamed(noAsset, "communityGradientIcon").size, 24);
            const tall = createTemporaryObject(imageComponent, root, { width: 300, height: 160, publicationId: "p1", photoPath: "", placeholderAsset: "qrc:/assets/images/none.png" });
            tryVerify(() => findNamed(tall, "communityGradientPlaceholder").visible, 5000);
            compare(findNamed(tall, "communityGradientIcon").size, 40);

            // A path that must be encoded comes back whole through the provider's image id.
            fixture.addPhoto("p 1", "covers/b 100%.png", 600, 400, "#aa3366");
            const beforeCard = fixture.photoRequests();
            const card = createTemporaryObject(feedCardComponent, root, {
                item: recipe({ imagePath: "covers/b 100%.png", prepTimeMinutes: 20, cookbook: { id: "p 1", kind: "cookbook", publisher: { name: "Ann" } } }) });
            const media = findNamed(card, "feedCardMedia");
            tryVerify(() => findNamed(media, "communityPhoto").status === Image.Ready, 5000);
            const backdrops = [];
            for (const name of ["feedCardTimeChip", "feedCardSave"]) {
                const overlay = findNamed(card, name);
                for (let i = 0; i < overlay.children.length; ++i) {
                    if (overlay.children[i].ready !== undefined)
                        backdrops.push(overlay.children[i]);
                }
            }
            compare(backdrops.length, 2);
            tryVerify(() => backdrops[0].ready && backdrops[1].ready, 5000);
            compare(fixture.photoRequests(), beforeCard + 1, "the photo and its frosted copy cost one request");
        }

        function test_aPhotoThatNeverAnswersLeavesTheCardUsable() {
            fixture.addPhoto("p2", "covers/later.png", 600, 400, "#33aa66");
            // Longer than the whole run: the answer never comes while the card lives.
            fixture.delayNext("/v1/web/images/community/p2/covers/slow.png", 600000);
            const before = fixture.photoRequests();
            const stalled = createTemporaryObject(feedCardComponent, root, {
                item: recipe({ id: "r-slow", imagePath: "covers/slow.png", prepTimeMinutes: 20, cookbook: { id: "p2", title: "Winter", kind: "cookbook", publisher: { name: "Ann" } } }) });
            const stalledPhoto = findNamed(findNamed(stalled, "feedCardMedia"), "communityPhoto").parent;
            tryVerify(() => fixture.photoRequests() === before + 1, 5000);
            verify(stalledPhoto.loading);
            verify(findNamed(stalledPhoto, "communityPhotoSpinner").visible);

            const tapped = createTemporaryObject(signalSpyComponent, root, { target: stalled, signalName: "tapped" });
            const saved = createTemporaryObject(signalSpyComponent, root, { target: stalled, signalName: "saveTapped" });
            mouseClick(findNamed(stalled, "feedCardTitle"));
            compare(tapped.count, 1);
            mouseClick(findNamed(stalled, "feedCardSave"));
            compare(saved.count, 1);

            const later = createTemporaryObject(feedCardComponent, root, {
                y: 400,
                item: recipe({ id: "r-later", imagePath: "covers/later.png", cookbook: { id: "p2", title: "Winter", kind: "cookbook", publisher: { name: "Ann" } } }) });
            tryVerify(() => findNamed(findNamed(later, "feedCardMedia"), "communityPhoto").status === Image.Ready, 5000);
            verify(!stalledPhoto.showsPhoto);
            verify(stalledPhoto.loading || findNamed(stalledPhoto, "communityThemedPlaceholder").visible);
        }

        function test_starsAndTheirCount() {
            const cases = [
                { rating: 3.5, icons: ["star", "star", "star", "star_half", "star_border"] },
                { rating: 3.49, icons: ["star", "star", "star", "star_border", "star_border"] },
                { rating: 0, icons: ["star_border", "star_border", "star_border", "star_border", "star_border"] },
                { rating: 5, icons: ["star", "star", "star", "star", "star"] },
                { rating: "abc", icons: ["star_border", "star_border", "star_border", "star_border", "star_border"] },
            ];
            for (const c of cases) {
                const stars = createTemporaryObject(starsComponent, root, { rating: c.rating, count: 1 });
                const icons = [];
                for (let i = 0; i < stars.children.length; ++i) {
                    if (stars.children[i].objectName === "star")
                        icons.push(stars.children[i].name);
                }
                compare(icons, c.icons, "rating " + c.rating);
                compare(findNamed(stars, "starCount").text, "(1)");
            }
            const none = createTemporaryObject(starsComponent, root, { rating: 4, count: 0 });
            verify(!findNamed(none, "starCount").visible);
        }

        function test_railLoadsOnceForTheSignedInAccount() {
            const before = fixture.followRequests();
            const signedOut = createTemporaryObject(railComponent, root);
            wait(50);
            compare(fixture.followRequests(), before, "signed out, nothing is asked");
            compare(signedOut.height, 0);
            verify(!signedOut.visible);

            fixture.signIn();
            fixture.follow("ann/1", "ann", "");
            fixture.follow("zed", "", "zed/face.jpg");
            const rail = createTemporaryObject(railComponent, root);
            tryVerify(() => rail.shown, 5000);
            verify(rail.height > 0);
            compare(findNamed(rail, "railTitle").text, "Creators you follow");
            const list = findNamed(rail, "railList");
            tryCompare(list, "count", 2);
            const initials = {};
            const avatars = {};
            for (let i = 0; i < list.contentItem.children.length; ++i) {
                const chip = list.contentItem.children[i];
                if (chip.creatorId !== undefined) {
                    initials[chip.creatorId] = chip.initial;
                    avatars[chip.creatorId] = String(chip.avatar);
                }
            }
            compare(initials["ann/1"], "A");
            compare(initials["zed"], "?");
            compare(avatars["ann/1"], "");
            compare(avatars["zed"], fixture.baseUrl + "/v1/web/avatar/zed/face.jpg");
            compare(CommunityCardFormat.creatorRoute("ann/1"), "/community/creator/ann%2F1");
            const tapped = createTemporaryObject(signalSpyComponent, root, { target: rail, signalName: "creatorTapped" });
            for (let i = 0; i < list.contentItem.children.length; ++i) {
                const chip = list.contentItem.children[i];
                if (chip.creatorId === "ann/1")
                    mouseClick(chip);
            }
            compare(tapped.count, 1);
            compare(tapped.signalArguments[0][0], "ann/1");
            compare(fixture.services.avatarSource("http://example.org/a.png"), "", "an http avatar is not fetched");
        }

        function test_creatorCardWithoutPhotoShowsTheBook() {
            const card = createTemporaryObject(creatorCardComponent, root, { item: publication({ imagePath: "" }) });
            verify(findNamed(card, "creatorCardBook").visible);
            verify(!findNamed(card, "creatorCardPhoto").visible);
            compare(findNamed(card, "creatorCardRecipes").text, "5 recipes");
        }
    }

    Component {
        id: signalSpyComponent

        SignalSpy {}
    }
}
