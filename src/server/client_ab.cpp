#include "server/client_ab.h"

#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/savedata/buckets.h"
#include "engine/math/random.h"

namespace ZRServer::ClientAB {

using ZRCore::Debugging::Debugger;
using Systems = ZRCore::Debugging::SharedSystems::Systems;
using ZRCore::SaveData::BucketClientAB;
using ZRCore::SaveData::SubKey;

void ClientABTestSystem::Initialise(const ClientABTestScriptable* tests)
{
    Debugger::Log("Initialise()", Systems::CLIENT_AB);
    m_clientAB = tests;
}

std::optional<ZRCore::Json::Table> ClientABTestSystem::AssignGroups()
{
    Debugger::Log(std::string("AssignGroups() Start, has client AB data: ") + (m_clientAB ? "True" : "False"),
                  Systems::CLIENT_AB);
    if (!m_clientAB) {
        return std::nullopt;
    }
    ZRCore::Json::Table groups;
    for (const ClientABTest& test : m_clientAB->clientABTests) {
        if (test.quentarID.empty() || GetGroupIDFromTestID(test.quentarID) || !test.assignPlayers ||
            test.groups.empty()) {
            continue;
        }
        std::string letter;
        const std::string clientId = SelectGroupForTest(test, letter);
        groups.Set(test.quentarID, letter);
        Debugger::Log("AssignGroups() Added test quentar ID: " + test.quentarID + ", groupID: " + letter +
                          ", groupClientID: " + clientId,
                      Systems::CLIENT_AB);
        if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
            core->SetString(BucketClientAB::AB_TEST_GROUP, clientId, SubKey(test.quentarID));
        }
    }
    if (groups.Empty()) {
        return std::nullopt;
    }
    Debugger::Log("AssignGroups() Hashtable succesfully created", Systems::CLIENT_AB);
    return groups;
}

std::string ClientABTestSystem::SelectGroupForTest(const ClientABTest& test, std::string& letter) const
{
    float total = 0;
    for (const ClientABTestGroup& group : test.groups) {
        total += group.weight;
    }
    const float draw = Engine::Random::Value() * total;
    float sum = 0;
    for (std::size_t i = 0; i < test.groups.size(); ++i) {
        sum += test.groups[i].weight;
        if (sum >= draw) {
            letter = std::string(1, static_cast<char>('A' + i));
            return test.groups[i].clientID;
        }
    }
    letter = std::string(1, static_cast<char>('A' + test.groups.size() - 1));
    return test.groups.back().clientID;
}

std::optional<std::string> ClientABTestSystem::GetGroupIDFromTestID(const std::string& testId) const
{
    if (testId.empty()) {
        return std::nullopt;
    }
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    if (!core) {
        return std::nullopt;
    }
    const std::string stored = core->GetString(BucketClientAB::AB_TEST_GROUP, "", SubKey(testId));
    return stored.empty() ? std::nullopt : std::optional<std::string>(stored);
}

} // namespace ZRServer::ClientAB
