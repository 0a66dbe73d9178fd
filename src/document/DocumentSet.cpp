/*
 * Builds the document pair; member initialisers give each document its kind, no parent.
 */
#include "document/DocumentSet.h"

DocumentSet::DocumentSet(QObject* parent) : QObject(parent) {}
