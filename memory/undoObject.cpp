/*
 * Keeps the step's name and turns a null name into an empty one.
 */
#include "memory/undoObject.h"

undoObject::undoObject(const char* name) : m_name(name ? name : "") {}

undoObject::~undoObject() = default;
