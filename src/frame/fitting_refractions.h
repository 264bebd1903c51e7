#pragma once

#include <QString>
#include <functional>
#include <memory>

class QWidget;
class Session;

/// A customer's refraction list and the measurement pages of the chosen refraction, for the windows of areas that
/// cannot place the refraction's own controls. The area of the refractions provides them when the program starts.
class FittingRefractions {
 public:
  enum class Page { None, Prisms, Pressure, Topometry, Findings };

  virtual ~FittingRefractions() = default;
  /// Both start hidden; the host places them.
  virtual QWidget* list() = 0;
  virtual QWidget* pages() = 0;
  /// Lists the customer's refractions, the newest first and chosen; answers how many there are.
  virtual int showList(qint64 kd_nr) = 0;
  /// Of the chosen line; empty without one.
  virtual QString chosen() const = 0;
  /// Shows that page of the chosen refraction, or hides the pages.
  virtual void showPage(Page page) = 0;
  /// After another line has been chosen.
  virtual void onChosen(std::function<void()> handler) = 0;
  /// What was typed on the pages: kept until `save`, dropped when the host drops it.
  virtual bool hasChanges() const = 0;
  virtual void save() = 0;
};

using FittingRefractionsMaker = std::function<std::unique_ptr<FittingRefractions>(Session&)>;
/// Called once by the area that provides them.
bool provideFittingRefractions(FittingRefractionsMaker maker);
/// Null while no area provides them.
std::unique_ptr<FittingRefractions> makeFittingRefractions(Session& session);
