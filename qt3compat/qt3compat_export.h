/*
 * Exports the marked classes and functions while QT3COMPAT_BUILD is defined, and imports them
 * otherwise.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(QT3COMPAT_BUILD)
#define QT3COMPAT_EXPORT Q_DECL_EXPORT
#else
#define QT3COMPAT_EXPORT Q_DECL_IMPORT
#endif
