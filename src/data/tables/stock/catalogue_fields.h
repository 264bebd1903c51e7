#pragma once

#include "data/tables/stock/stock_fields.h"

/// An article that can be ordered, whether or not a branch stocks it.
struct CatalogueFields : ArticleFields {
  FIELDS(CatalogueFields);
  BOOL_FIELD(katalog);  // only in the full catalogue; otherwise a favourite
  BLOB_FIELD(media);  // picture
};
