/*
 * Marks symbols as exported when IMAGELIB_BUILD is defined, otherwise as imported.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(IMAGELIB_BUILD)
#define IMAGELIB_EXPORT Q_DECL_EXPORT
#else
#define IMAGELIB_EXPORT Q_DECL_IMPORT
#endif
