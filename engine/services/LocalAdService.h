#pragma once
// Ads that work without an ad network: initialisation and loads succeed on the next frame (a
// load fails while the internet is unreachable); a full-screen ad shows a placeholder view (the
// "Advertisement" card of AdViewOverlay) for showSeconds of unscaled game time. Then, with
// autoClose (headless runs), the rewarded kinds earn their reward and the view closes by itself;
// without it (the window) a close button appears and the view closes, rewarded, when the player
// taps it. Banners load on the next frame, raise Loaded again at every refresh, and show as a
// strip at the bottom of the screen while shown.
//
// While a view is on screen it owns the device's back key, as a phone's advertisement screen
// does: a press closes the view, unrewarded, once the close button shows, and is ignored before
// that; the game never sees it.
//
// Scripts and tests steer it: CloseView (watched to the end), SkipView (closed before the
// reward), FailNextLoad, FailNextShow.
#include <memory>
#include <optional>
#include <vector>

#include "engine/services/AdService.h"

namespace engine {

struct AdPlaceholder {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    double remainingSeconds = 0.0;
    bool closable = false;  // the countdown has run out: the close button shows
};

class LocalAdService : public AdService {
public:
    struct Settings {
        double showSeconds = 3.0;
        double loadSeconds = 0.0;            // 0: the next frame
        double bannerRefreshSeconds = 60.0;  // 0: no refresh
        bool autoClose = true;               // false: the player closes the view
        bool overlay = true;                 // put the views and banners on screen
        AdReward reward{};
    };

    LocalAdService();
    explicit LocalAdService(Settings settings);
    ~LocalAdService() override;

    void SetRaiseAdEventsOnMainThread(bool enabled) override { mainThreadEvents_ = enabled; }
    void Initialize(std::function<void(const AdInitStatus&)> onComplete) override;
    std::shared_ptr<BannerAd> CreateBanner(std::string unitId, AdSize size,
                                           AdPosition position) override;
    void Load(AdFormat format, std::string unitId, const AdRequest& request,
              AdLoadCallback onLoaded) override;
    void Update() override;

    const Settings& GetSettings() const { return settings_; }
    Settings& MutableSettings() { return settings_; }

    // The view on screen closes now, as watched to the end (reward included). False when none.
    bool CloseView();
    // The view on screen closes now, before its reward. False when none.
    bool SkipView();
    // The next full-screen load, or banner load, fails with an error.
    void FailNextLoad() { failNextLoad_ = true; }
    // The next show fails (the show-failed event).
    void FailNextShow() { failNextShow_ = true; }
    bool IsInitialized() const { return initialized_; }
    // The full-screen ad on screen, if any.
    std::optional<AdPlaceholder> Placeholder() const;
    // Banners alive and shown (loaded and not hidden).
    std::vector<std::shared_ptr<BannerAd>> VisibleBanners() const;

    class LocalBanner;
    class LocalFullScreen;

private:
    friend class LocalBanner;
    friend class LocalFullScreen;
    static double Now();
    // A back key press while a view is on screen: taken (and the view skipped once closable).
    bool TakeBackKey();
    struct PendingLoad {
        AdFormat format;
        std::string unitId;
        AdLoadCallback callback;
        double due;
    };
    Settings settings_;
    bool mainThreadEvents_ = false;
    bool initialized_ = false;
    std::function<void(const AdInitStatus&)> pendingInit_;
    bool initRequested_ = false;
    std::vector<PendingLoad> loads_;
    std::vector<std::weak_ptr<LocalBanner>> banners_;
    std::weak_ptr<LocalFullScreen> showing_;
    double showStart_ = 0.0;
    bool failNextLoad_ = false;
    bool failNextShow_ = false;
    bool backKeyTakerSet_ = false;
    std::unique_ptr<class AdViewOverlay> overlay_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
