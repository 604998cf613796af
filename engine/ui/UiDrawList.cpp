#include "engine/ui/UiDrawList.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

UiDrawList BuildDrawList() {
    Canvas::UpdateIfDirty();
    UiDrawList list;
    for (Canvas* c : Canvas::SortingCanvasesInDrawOrder()) {
        UiDrawBatch batch;
        batch.canvas = c;
        batch.sortingOrder = c->sortingOrder;
        batch.camera = c->EventCamera();
        for (Graphic* g : c->CollectGraphics()) g->Populate(batch.items);
        list.batches.push_back(std::move(batch));
    }
    return list;
}

}  // namespace engine
