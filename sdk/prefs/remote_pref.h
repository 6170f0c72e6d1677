#pragma once
// The leaderboard client's stored state: its access token, the launch count, the player's own
// leaderboard record and the remote configuration id. An encrypted record named "remote_pref";
// saved only by explicit Save() calls. Main thread only.
#include <string>

#include "sdk/prefs/base_pref.h"
#include "sdk/prefs/user_info.h"

namespace Zintra::Sdk {

class RemotePref final : public BasePref<RemotePref> {
public:
    static constexpr Pref PREF{"remote_pref"};

    const std::string& accessToken() const { return _accessToken; }
    void setAccessToken(std::string token) { _accessToken = std::move(token); }
    int launchCount() const { return _launchCount; }
    void setLaunchCount(int count) { _launchCount = count; }
    const UserInfo& userInfo() const { return _userInfo; }
    void setUserInfo(UserInfo info) { _userInfo = std::move(info); }
    int remoteConfigId() const { return _remoteConfigId; }
    void setRemoteConfigId(int id) { _remoteConfigId = id; }

    template <class V>
    void Fields(V& v) {
        v("AccessToken", _accessToken);
        v("LaunchCount", _launchCount);
        v("UserInfo", _userInfo);
        v("RemoteConfigId", _remoteConfigId);
    }

private:
    std::string _accessToken;
    int _launchCount = 0;
    UserInfo _userInfo;
    int _remoteConfigId = 0;
};

}  // namespace Zintra::Sdk
