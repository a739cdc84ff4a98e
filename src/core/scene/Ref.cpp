/*
 * Copying a reference also notes the new one with any current CopyContext.
 */
#include "core/scene/Ref.h"

#include "core/scene/CopyContext.h"

RefBase::RefBase(const RefBase& other)
    : _component(other._component), _object(other._object), _holder(other._holder) {
  if (CopyContext* context = CopyContext::Current()) context->NoteReference(this);
}
