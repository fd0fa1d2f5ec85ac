/*
 * Links items to composites through events. An item dispatches a response to its listeners, and a
 * composite that added the item receives it in OnEventHandler, which picks a handler by the
 * event's kind. The item list and the listener registrations have to change together, so adding,
 * removing and clearing each update both. The overridable hooks run after the list has changed.
 */
#include "core/compsys/ASimpleItem.h"

#include <algorithm>

#include "core/utils/GameUtils.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/routine/Routine.h"

namespace ZaraRurure::CompSys {

using Selvane::ERespond;
using Selvane::Pack;
using Selvane::StreamEventType;

void ASimpleItem::OnDestroy() {
    DispatchEvent(ERespond(StreamEventType::OnRemoved, engine::Boxed{}));
}

void ASimpleItem::PostToComposite(CompPostDataId id, std::vector<engine::Boxed> parameters) {
    // The outer pack holds the id at index 0 and the nested parameter pack at index 1, the layout
    // OnEventHandler reads back.
    DispatchEvent(ERespond(StreamEventType::PostData, Pack::Of(id, Pack(std::move(parameters)))));
}

// No check for duplicates is made here: adding an item twice gives it two entries.
void ACompItem::AddOne(ASimpleItem* item, bool changeParent) {
    m_items.emplace_back(item);
    if (changeParent)
        item->transform().SetParent(&transform(), true);
    item->AddEventListener(Handler());
}

void ACompItem::Add(ASimpleItem* item, bool changeParent) {
    AddOne(item, changeParent);
    OnItemsAdded();
}

void ACompItem::Add(const std::vector<ASimpleItem*>& items, bool changeParent) {
    for (ASimpleItem* item : items)
        AddOne(item, changeParent);
    // Runs once for the whole batch, even an empty one, whereas adding items singly runs it for
    // each.
    OnItemsAdded();
}

void ACompItem::Remove(ASimpleItem* item) {
    const engine::Handle<ASimpleItem> key(item);
    auto found = std::find(m_items.begin(), m_items.end(), key);
    if (found == m_items.end())
        return;
    m_items.erase(found);
    // With entries [A, A], the first removal leaves one A and keeps the listener; the second
    // detaches it.
    const bool stillListed = std::find(m_items.begin(), m_items.end(), key) != m_items.end();
    if (!stillListed)
        if (ASimpleItem* alive = key.Get())
            alive->RemoveEventListener(Handler());
    OnItemRemoved();
    // The cleared hook waits for the end of the frame here and is skipped on an inactive object,
    // while Clear calls it at once.
    if (m_items.empty() && gameObject().activeInHierarchy())
        StartRoutine(core::GameUtils::CallAtEndOfFrame([this] { OnItemsCleared(); }));
}

void ACompItem::Clear() {
    for (const auto& item : m_items)
        if (ASimpleItem* alive = item.Get())
            alive->RemoveEventListener(Handler());
    m_items.clear();
    OnItemsCleared();
}

// The default answer to any request is this composite itself, passed to the response's callback if
// it has one.
void ACompItem::OnGetData(CompGetDataId, const Pack&, const ERespond& response, ASimpleItem*) {
    if (response.MethOut())
        response.MethOut()(engine::Boxed(static_cast<ACompItem*>(this)));
}

void ACompItem::OnEventHandler(Selvane::Observable* sender, const ERespond& response) {
    auto* item = dynamic_cast<ASimpleItem*>(sender);
    // A null sender gets past this check and reaches the handlers as a null item.
    if (sender && !item)
        throw engine::InvalidCastError("Specified cast is not valid: the sender is not an item");
    switch (response.Kind<StreamEventType>()) {
    case StreamEventType::PostData: {
        const Pack& data = engine::As<Pack>(response.Data());
        OnPostData(data.At<CompPostDataId>(0), data.At<Pack>(1), item);
        break;
    }
    case StreamEventType::GetData: {
        const Pack& data = engine::As<Pack>(response.Data());
        OnGetData(data.At<CompGetDataId>(0), data.At<Pack>(1), response, item);
        break;
    }
    case StreamEventType::Ping:
        // The same response goes on to this composite's own listeners, so a ping climbs through
        // nested composites.
        DispatchEvent(response);
        break;
    case StreamEventType::Process_End_Finish:
        Remove(item);
        break;
    default:
        break;
    }
}

} // namespace ZaraRurure::CompSys
