#pragma once
// Ads that work offline: initialisation and loads succeed on the next frame; a full-screen ad
// "shows" a placeholder for ShowSeconds of real (unscaled) time, then the rewarded kinds earn
// their reward and the view closes. Banners load on the next frame and raise Loaded again at
// every refresh. The host may draw Placeholder() and the visible banners.
#include <memory>
#include <optional>
#include <vector>

#include "engine/services/AdService.h"

namespace engine {

struct AdPlaceholder {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    double remainingSeconds = 0.0;
};

class LocalAdService : public AdService {
public:
    struct Settings {
        double showSeconds = 3.0;
        double loadSeconds = 0.0;            // 0: the next frame
        double bannerRefreshSeconds = 60.0;  // 0: no refresh
        AdReward reward{};
    };

    LocalAdService() = default;
    explicit LocalAdService(Settings settings) : settings_(settings) {}
    ~LocalAdService() override;

    void SetRaiseAdEventsOnMainThread(bool enabled) override { mainThreadEvents_ = enabled; }
    void Initialize(std::function<void(const AdInitStatus&)> onComplete) override;
    std::shared_ptr<BannerAd> CreateBanner(std::string unitId, AdSize size,
                                           AdPosition position) override;
    void Load(AdFormat format, std::string unitId, const AdRequest& request,
              AdLoadCallback onLoaded) override;
    void Update() override;

    const Settings& GetSettings() const { return settings_; }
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
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
