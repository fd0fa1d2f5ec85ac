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
//
// Three kinds of field: a plain Field; a ReadOnlyField, which the record's own interface never
// writes after construction (by-name sets here pass over it) but which member copies by name
// still write, as the platform's reflection writes read-only fields; and a Constant of the type,
// which nothing writes. Each entry keeps the member pointer it reads (`identity`), so that a
// member can be named from a pointer to it.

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
    bool writable; // the record's own interface may write it
    bool constant; // a constant of the type: never written
    std::function<Boxed(const void*)> get;
    std::function<bool(void*, const Boxed&)> set; // empty for constants and read-only properties
    Boxed identity;                               // the member pointer (or getter) it reads
};

template <class R> class MemberTable {
public:
    template <class M> MemberTable& Field(std::string name, M R::*member) {
        m_members.push_back(FieldEntry(std::move(name), member, true));
        return *this;
    }
    template <class M> MemberTable& ReadOnlyField(std::string name, M R::*member) {
        m_members.push_back(FieldEntry(std::move(name), member, false));
        return *this;
    }
    // A constant of the type (a static constexpr member): read by name, never written.
    template <class M> MemberTable& Constant(std::string name, const M* value) {
        m_members.push_back(MemberInfo{std::move(name),
                                       typeid(M),
                                       MemberKind::Field,
                                       false,
                                       true,
                                       [value](const void*) { return Boxed(*value); },
                                       {},
                                       Boxed(value)});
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
            std::move(name), typeid(Value), MemberKind::Property, setter != nullptr, false,
            [getter](const void* record) { return Boxed((static_cast<const R*>(record)->*getter)()); },
            std::move(set), Boxed(getter)});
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

    // The entry of the member the pointer designates (a field, or a property's getter);
    // nothing when the table does not list it.
    template <class P> const MemberInfo* FindByPointer(P R::*member) const {
        for (const auto& info : m_members)
            if (const auto* stored = std::any_cast<P R::*>(&info.identity); stored && *stored == member)
                return &info;
        return nullptr;
    }

private:
    template <class M> static MemberInfo FieldEntry(std::string name, M R::*member, bool writable) {
        return MemberInfo{
            std::move(name),
            typeid(M),
            MemberKind::Field,
            writable,
            false,
            [member](const void* record) { return Boxed(static_cast<const R*>(record)->*member); },
            [member](void* record, const Boxed& value) {
                auto widened = WidenTo<M>(value);
                if (!widened)
                    return false;
                static_cast<R*>(record)->*member = std::move(*widened);
                return true;
            },
            Boxed(member)};
    }

    std::vector<MemberInfo> m_members;
};

} // namespace engine
