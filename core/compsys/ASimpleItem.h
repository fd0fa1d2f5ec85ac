#pragma once
// The component system: ASimpleItem is a leaf component with the engine's object hooks (no-ops
// except destruction, which posts OnRemoved to its listeners) and PostToComposite; ACompItem is a
// composite item that lists items (by handle, so destroyed items can still be removed safely),
// listens to them, routes their posts to overridable handlers, passes pings up and drops an item
// that posts Process_End_Finish. Composites nest. Derive as ComponentOf<Derived, ASimpleItem> or
// ComponentOf<Derived, ACompItem>. Main thread only.

#include <cstdint>
#include <vector>

#include "core/events/StreamEventType.h"
#include "core/observer/EComponent.h"
#include "core/observer/Pack.h"
#include "engine/object/Handle.h"

namespace ZaraRurure::CompSys {

enum class CompPostDataId : std::int32_t { Unknown = 0 };
enum class CompGetDataId : std::int32_t { Unknown = 0 };

class ASimpleItem : public Selvane::EComponent {
public:
    virtual void Init(const std::vector<engine::Boxed>& /*args*/) {}
    virtual void Add(ASimpleItem* /*item*/, bool /*changeParent*/) {}
    virtual void Add(const std::vector<ASimpleItem*>& /*items*/, bool /*changeParent*/) {}
    virtual void Remove(ASimpleItem* /*item*/) {}

    // Pointer hooks on the object's collider (the engine's other hooks are Component's own).
    virtual void OnPointerDown() {}
    virtual void OnPointerEnter() {}
    virtual void OnPointerOver() {}

    void OnDestroy() override;

protected:
    ASimpleItem() = default;
    ASimpleItem(const ASimpleItem& other) : EComponent(other) {}
    // Posts PostData [id, Pack(parameters)] to this item's listeners.
    void PostToComposite(CompPostDataId id, std::vector<engine::Boxed> parameters);
};

class ACompItem : public ASimpleItem {
public:
    const std::vector<engine::Handle<ASimpleItem>>& Items() const { return m_items; }

    void Add(ASimpleItem* item, bool changeParent) override;
    void Add(const std::vector<ASimpleItem*>& items, bool changeParent) override;
    // Takes out the first entry of the item. Its listener is detached only when no other entry of
    // that item remains, so a duplicate entry keeps being heard.
    void Remove(ASimpleItem* item) override;
    void Clear();

    virtual void OnEventHandler(Selvane::Observable* sender, const Selvane::ERespond& response);
    virtual void OnPostData(CompPostDataId /*id*/, const Selvane::Pack& /*parameters*/,
                            ASimpleItem* /*sender*/) {}
    virtual void OnGetData(CompGetDataId id, const Selvane::Pack& parameters,
                           const Selvane::ERespond& response, ASimpleItem* sender);
    virtual void OnItemsCleared() {}
    virtual void OnItemsAdded() {}
    virtual void OnItemRemoved() {}

protected:
    ACompItem() = default;
    // A copy lists no items: items are wired to the object they were added to.
    ACompItem(const ACompItem& other) : ASimpleItem(other) {}

private:
    void AddOne(ASimpleItem* item, bool changeParent);
    Selvane::ChangedEventHandler Handler() { return engine::MakeListener(this, &ACompItem::OnEventHandler); }

    std::vector<engine::Handle<ASimpleItem>> m_items;
};

} // namespace ZaraRurure::CompSys
