#pragma once

#include "app/ui/neighbours/recipeneighbours.h"

#include <memory>

namespace bw::pdf {
class RecipePrintService;
}

namespace bw::recipeview {

// The recipe screen's printing: the US Letter printout of what the screen shows, built by the print
// service and handed to its printer as "<title>.pdf". A cancel completes quietly; a failure to build or
// print throws and hands nothing over. Sharing stays with the sharing it is given.
class PrintingSharing final : public Sharing
{
public:
    // The print service must outlive this.
    PrintingSharing(pdf::RecipePrintService &prints, std::unique_ptr<Sharing> sharing);
    ~PrintingSharing() override;

    [[nodiscard]] bool canShare() const override;
    void share(const Recipe &recipe) override;
    QCoro::Task<> print(PrintRequest request) override;

private:
    pdf::RecipePrintService &m_prints;
    std::unique_ptr<Sharing> m_sharing;
};

} // namespace bw::recipeview
