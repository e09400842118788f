#pragma once

#include "core/json/value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace ZRServer::Server {
class QueueItem;
} // namespace ZRServer::Server

namespace ZRServer::Requests {

class ServerObjectBase;

/// How the generic mechanism reaches one member of a server object: it fills the member from a decoded JSON value
/// and turns it back into one.
struct MemberAccess {
    std::function<void(ServerObjectBase& object, const ZRCore::Json::Value& value, std::string_view key,
                       bool initEmptyArrays)>
        parse;
    std::function<ZRCore::Json::Value(ServerObjectBase& object, bool onlyUploadableFields)> generate;
};

/// Every object the back end sends, and every record of the remote settings document. Each class declares once,
/// in AddMappings, which JSON key fills which member; one mechanism then fills any object from a decoded table,
/// converting numbers and texts where the types differ, and turns it back into a table.
///
/// Members may be bool, int32_t, int64_t, float, std::string, std::optional<std::string> or a free Json::Table;
/// a nested server object, held by value or by unique_ptr; a std::optional<std::vector<E>> of any of these kinds
/// (nested objects by unique_ptr), arrays of arrays included; or a std::map<std::string, V> of them.
class ServerObjectBase {
public:
    ServerObjectBase() = default;
    virtual ~ServerObjectBase() = default;
    ServerObjectBase(const ServerObjectBase&) = delete;
    ServerObjectBase& operator=(const ServerObjectBase&) = delete;

    /// May this object replace the one the cache holds under the same id (none when there is none)?
    virtual bool IsNewer(const ServerObjectBase* cached) const;
    /// Makes a local object under a generated id.
    virtual void Initialise(const std::string& objectId);
    /// The cheap part of a deferred parse.
    virtual void ParseResponePartial(const ZRCore::Json::Table& table, bool initEmptyArrays);
    virtual std::optional<std::string> GetObjectID() const;
    /// Ids of cached objects that an answer built from this object needs too.
    virtual std::vector<std::string> GetCacheDependecies();

    /// Keeps the table; parses it fully now, or only its cheap part until Populate.
    void ParseResponse(ZRCore::Json::Table table, bool populateNow);
    /// Parses the table fully, as ParseResponse(table, true) does, but keeps none: how an object held inside another
    /// is read, whose table the outer object keeps already.
    void ParseNested(const ZRCore::Json::Table& table);
    /// Completes a deferred parse; does nothing once parsed or without a table.
    void Populate();
    bool IsPopulated() const { return m_populated; }
    const ZRCore::Json::Table& ResponseData() const { return m_responseData; }

    /// Fills this object from every key of the other, empty arrays included.
    void Clone(ServerObjectBase& other);
    /// Fills the members from every key of a table that the object does not keep, empty arrays included: how an
    /// object written out with GenerateHashTable(false) comes back, holding no table and not populated.
    void RestoreMembers(const ZRCore::Json::Table& table);
    /// The object as a table ready for JSON, in declaration order.
    ZRCore::Json::Table GenerateHashTable(bool onlyUploadableFields);
    void PopulateHashTable(ZRCore::Json::Table& table, bool onlyUploadableFields);

    void SetWriteToDisk() { m_writeToDisk = true; }
    bool ShouldWriteToDisk() const { return m_writeToDisk; }

    /// A queued request that depends on this object.
    const std::shared_ptr<Server::QueueItem>& QueueItemDependancy() const { return m_dependantQueueItem; }
    void SetQueueItemDependancy(std::shared_ptr<Server::QueueItem> item) { m_dependantQueueItem = std::move(item); }

    static void SetAllMappingsShouldNowBeCreated(bool value) { s_debugMappingShouldHaveBeenSet = value; }
    void Print(std::string_view /*message*/, int /*system*/) const {}

    /// Declares this class's key table on first use; the factory calls it at registration.
    void EnsureMappings();

    static inline bool s_enableLogs = false;

protected:
    /// Declares the class's keys with AddMapping, the base class's first.
    virtual void AddMappings() = 0;

    /// Declares one key of the class being declared; a key declared before keeps its first member.
    template <class Class, class Member>
    void AddMapping(std::string_view serverKey, Member Class::*member, bool uploadable = false);

    /// Parses the listed keys of the table into the members.
    void ParseResponseForKeys(const ZRCore::Json::Table& table, const std::vector<std::string>& keys,
                              bool initEmptyArrays);

private:
    void ParseFully(bool initEmptyArrays);
    /// Parses every declared key of the table into its member, as ParseResponseForKeys would with all the keys.
    void ParseEveryKey(const ZRCore::Json::Table& table, bool initEmptyArrays);
    void AddMappingAccess(std::string_view serverKey, MemberAccess access, bool uploadable);

    ZRCore::Json::Table m_responseData;
    std::shared_ptr<Server::QueueItem> m_dependantQueueItem;
    bool m_populated = false;
    bool m_writeToDisk = false;
    /// The class whose keys AddMappings is declaring right now.
    std::optional<std::type_index> m_declaring;

    static inline bool s_debugMappingShouldHaveBeenSet = false;
};

/// An object the back end stores, with its identity and times.
class ServerObjectDocument : public ServerObjectBase {
public:
    std::string objectID;
    std::string objectType;
    std::int64_t deletedOn = 0;
    std::int64_t createdOn = 0;
    std::int64_t updatedOn = 0;
    /// Made locally by Initialise and not yet confirmed by the back end.
    bool isTempObject = false;

    /// True unless the cached document refuses to be overwritten or is at least as recent.
    bool IsNewer(const ServerObjectBase* cached) const override;
    void Initialise(const std::string& objectId) override;
    void ParseResponePartial(const ZRCore::Json::Table& table, bool initEmptyArrays) override;
    std::optional<std::string> GetObjectID() const override;
    /// False: a cached document may be replaced.
    virtual bool DisableOverwriteCache() const;

protected:
    void AddMappings() override;
};

} // namespace ZRServer::Requests

#include "core/server_object/server_object_members.h"

namespace ZRServer::Requests {

template <class Class, class Member>
void ServerObjectBase::AddMapping(std::string_view serverKey, Member Class::*member, bool uploadable)
{
    static_assert(std::is_base_of_v<ServerObjectBase, Class>);
    Members::RegisterNestedTypes<Member>();
    MemberAccess access;
    access.parse = [member](ServerObjectBase& object, const ZRCore::Json::Value& value, std::string_view key,
                            bool initEmptyArrays) {
        Members::ParseMember(static_cast<Class&>(object).*member, value, key, initEmptyArrays);
    };
    access.generate = [member](ServerObjectBase& object, bool onlyUploadableFields) {
        return Members::Generate(static_cast<Class&>(object).*member, onlyUploadableFields);
    };
    AddMappingAccess(serverKey, std::move(access), uploadable);
}

} // namespace ZRServer::Requests
