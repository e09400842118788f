#pragma once

#include "core/json/value.h"

#include <optional>
#include <string>
#include <vector>

namespace ZRServer::ClientAB {

struct ClientABTestGroup {
    std::string clientID; ///< stored for an install assigned to the group
    float weight = 0;     ///< relative weight
};

struct ClientABTest {
    bool assignPlayers = true;
    std::string quentarID; ///< the test id
    std::vector<ClientABTestGroup> groups;
};

/// The client-side A/B tests, as data.
struct ClientABTestScriptable {
    std::vector<ClientABTest> clientABTests;
};

/// Draws each configured test's group once per install, when the back-end player is created, and keeps the
/// group's client id in save data.
class ClientABTestSystem {
public:
    void Initialise(const ClientABTestScriptable* tests);
    /// Test id to group letter for every test assigned now; none when none was.
    std::optional<ZRCore::Json::Table> AssignGroups();
    /// The group's client id, and its letter ("A" for the first group) in `letter`.
    std::string SelectGroupForTest(const ClientABTest& test, std::string& letter) const;
    std::optional<std::string> GetGroupIDFromTestID(const std::string& testId) const;

private:
    const ClientABTestScriptable* m_clientAB = nullptr;
};

} // namespace ZRServer::ClientAB
