/*
 * Gives each object its own life token and the next number, counting from 1.
 */
#include "engine/core/Object.h"

namespace Engine {

namespace {
uint64_t gNextInstanceId = 1;
}

Object::Object() : token_(std::make_shared<Object*>(this)), instanceId_(gNextInstanceId++) {}

Object::~Object() { *token_ = nullptr; }

}  // namespace Engine
