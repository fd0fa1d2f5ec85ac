#pragma once
// MemberTable<R>: the members of a record that may be reached by name (copy by name, profile
// fields set from a server key, console properties). Only members listed here are reachable.
// Lookups ignore ASCII case and find properties before fields; values go in and out boxed, and a
// set accepts the exact type or a numeric widening (int32 -> int64 -> double, float -> double).
//
//   static const MemberTable<Profile>& Members() {
//       static const auto table = MemberTable<Profile>().Property("SaveTime", &Profile::SaveTime,
//       &Profile::SetSaveTime)
//                                                       .Field("Level", &Profile::Level);
//       return table;
//   }

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Boxed.h"
#include "engine/text/TextUtils.h"

namespace engine {

enum class MemberKind : std::uint8_t { Field, Property };

struct MemberInfo {
    std::string name;
    std::type_index type;
    MemberKind kind;
    bool writable;
    std::function<Boxed(const void*)> get;
    std::function<bool(void*, const Boxed&)> set; // empty when read-only
};

template <class R> class MemberTable {
public:
    template <class M> MemberTable& Field(std::string name, M R::*member) {
        m_members.push_back(
            MemberInfo{std::move(name), typeid(M), MemberKind::Field, true,
                       [member](const void* record) { return Boxed(static_cast<const R*>(record)->*member); },
                       [member](void* record, const Boxed& value) {
                           auto widened = WidenTo<M>(value);
                           if (!widened)
                               return false;
                           static_cast<R*>(record)->*member = std::move(*widened);
                           return true;
                       }});
        return *this;
    }
    template <class M> MemberTable& ReadOnlyField(std::string name, const M R::*member) {
        m_members.push_back(
            MemberInfo{std::move(name),
                       typeid(M),
                       MemberKind::Field,
                       false,
                       [member](const void* record) { return Boxed(static_cast<const R*>(record)->*member); },
                       {}});
        return *this;
    }
    template <class M>
    MemberTable& Property(std::string name, M (R::*getter)() const, void (R::*setter)(M) = nullptr) {
        using Value = std::decay_t<M>;
        std::function<bool(void*, const Boxed&)> set;
        if (setter)
            set = [setter](void* record, const Boxed& value) {
                auto widened = WidenTo<Value>(value);
                if (!widened)
                    return false;
                (static_cast<R*>(record)->*setter)(std::move(*widened));
                return true;
            };
        m_members.push_back(MemberInfo{
            std::move(name), typeid(Value), MemberKind::Property, setter != nullptr,
            [getter](const void* record) { return Boxed((static_cast<const R*>(record)->*getter)()); },
            std::move(set)});
        return *this;
    }

    // Declared order.
    const std::vector<MemberInfo>& Members() const { return m_members; }

    // Properties before fields; with writableOnly, read-only members are passed over.
    const MemberInfo* Find(std::string_view name, bool writableOnly = false) const {
        for (MemberKind kind : {MemberKind::Property, MemberKind::Field})
            for (const auto& member : m_members)
                if (member.kind == kind && (!writableOnly || member.writable) &&
                    TextUtils::EqualsIgnoreCase(member.name, name))
                    return &member;
        return nullptr;
    }
    std::optional<Boxed> Get(const R& record, std::string_view name) const {
        const MemberInfo* member = Find(name);
        if (!member)
            return std::nullopt;
        return member->get(&record);
    }
    // False when no writable member has the name or the value's type does not fit.
    bool Set(R& record, std::string_view name, const Boxed& value) const {
        const MemberInfo* member = Find(name, true);
        return member && member->set(&record, value);
    }

private:
    std::vector<MemberInfo> m_members;
};

} // namespace engine
