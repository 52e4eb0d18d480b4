#include "shell/SaveNotice.h"

#include <filesystem>

#include "platform/AdNetwork.h"
#include "platform/Canvas.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SoleInstance.h"
#include "platform/Time.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"

namespace gp {

namespace {

// Along the bottom edge, over the advert banner's band: while the strip
// shows, the game lays out above that band as it does for a banner, so an
// advert is all the notice covers.
constexpr float kStripHeight = 150;  // reference units: the banner's height, two lines of text
constexpr int kSortingOrder = 1100;  // over every screen and over the banner

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

std::string Cause(const Prefs& prefs) {
    const Prefs::Status& s = prefs.status();
    switch (s.problem) {
        case Prefs::Problem::None: return "";
        case Prefs::Problem::DiskFull: return "the disk is full";
        case Prefs::Problem::ReadOnly: return "the save folder is read-only";
        case Prefs::Problem::NotAFile:
            if (s.path.rfind(prefs.FilePath(), 0) == 0 && !prefs.FilePath().empty())
                return FileName(s.path) + " in the save folder is not a regular file";
            return "a file stands where the save folder should be";
        case Prefs::Problem::Damaged: return "the save file is damaged and can't be put aside";
        case Prefs::Problem::InUse: return "another program is using the save file";
        case Prefs::Problem::DiskError: return "the disk reports an error";
        case Prefs::Problem::Other: return "the save file refuses changes";
    }
    return "";
}

}  // namespace

SaveNotice* SaveNotice::Ensure(Scene& scene) {
    if (auto* there = scene.Sole<SaveNotice>(); there && !there->gameObject()->pendingDestroy()) return there;
    GameObject* root = scene.CreateObject("SaveNotice");
    scene.DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    // Laid out on the whole screen as the banner is, so the strip lies
    // over the banner's band, never over the game laid out above it.
    canvas->wholeScreen = true;
    return root->AddComponent<SaveNotice>();
}

std::string SaveNotice::Shown(const Scene& scene) {
    const SaveNotice* notice = scene.Sole<SaveNotice>();
    return notice ? notice->shown_ : "";
}

std::string SaveNotice::Words(const Prefs& prefs) {
    const std::string cause = Cause(prefs);
    if (cause.empty()) return "";
    if (prefs.status().unread) return "Saved progress can't be read: " + cause + ". This game is not being saved";
    return "Progress can't be saved: " + cause;
}

std::string SaveNotice::KeptAsideWords(const Prefs& prefs) {
    return "The save file was damaged: it was kept as " + FileName(prefs.keptAside()) +
           (prefs.carriedOver() ? " and your progress was copied into a new one" : " and a new game began");
}

void SaveNotice::Awake() {
    if (!ClaimSole(this)) return;
    Scene& s = *scene();
    GameObject* strip = s.CreateObject("Strip", gameObject());
    strip->SetLocalPosition({0, -Canvas::kReferenceHeight / 2 + kStripHeight / 2, 0});
    strip->AddComponent<UIRect>(Vector2{Canvas::kReferenceWidth, kStripHeight});
    auto* shade = strip->AddComponent<UIImage>();
    shade->SetColor(Color(0.42f, 0.07f, 0.1f, 1));
    shade->raycastTarget = false;  // play goes on under it
    GameObject* words = s.CreateObject("Text", strip);
    words->AddComponent<UIRect>(Vector2{Canvas::kReferenceWidth - 60, kStripHeight - 12});
    text_ = words->AddComponent<UIText>();
    text_->fontSize = 42;
    text_->bold = true;
    text_->outline = true;
    text_->outlineColor = Color(0, 0, 0, 0.8f);
    strip->SetActive(false);
}

void SaveNotice::OnDestroy() {
    if (text_) Canvas::ReserveForNotice(0);
    ReleaseSole(this);
}

void SaveNotice::Update() {
    if (!text_) return;  // a second one, on its way out
    const Prefs& prefs = context().prefs();
    if (!toldKeptAside_) {
        toldKeptAside_ = true;
        if (!prefs.keptAside().empty()) {
            passing_ = KeptAsideWords(prefs);
            passingLeft_ = kKeptAsideSeconds;
        }
    }
    const std::string now = Words(prefs);
    if (now.empty() && !lasting_.empty()) {
        passing_ = kSavedAgain;
        passingLeft_ = kPassingSeconds;
    }
    lasting_ = now;
    if (passingLeft_ > 0) passingLeft_ -= Time::deltaTime;
    std::string words = !lasting_.empty() ? lasting_ : passingLeft_ > 0 ? passing_ : "";
    Canvas::ReserveForNotice(words.empty() ? 0 : kStripHeight);
    // A full-screen advert is a screen of its own on a phone, over the
    // game's; the notice waits under it.
    Show(context().ads().HoldsBackKey() ? "" : words);
}

void SaveNotice::Show(const std::string& words) {
    if (words == shown_ || !text_) return;
    shown_ = words;
    text_->text = words;
    if (GameObject* strip = gameObject()->Find("Strip")) strip->SetActive(!words.empty());
}

}  // namespace gp
