<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="floating" tilewidth="64" tileheight="48" tilecount="10" columns="0" objectalignment="center">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0" type="Friends/CandyCane">
  <image width="32" height="32" source="objects/candycane.png"/>
 </tile>
 <tile id="1" type="Friends/Carrot">
  <image width="32" height="32" source="objects/carrot.png"/>
 </tile>
 <tile id="2" type="Friends/Gift">
  <image width="32" height="32" source="objects/gift.png"/>
 </tile>
 <tile id="3" type="Friends/Gingerbread">
  <image width="32" height="32" source="objects/gingerbread.png"/>
 </tile>
 <tile id="4" type="Friends/Mandarin">
  <image width="32" height="32" source="objects/mandarin.png"/>
 </tile>
 <tile id="5" type="Friends/Mitten">
  <image width="32" height="32" source="objects/mitten.png"/>
 </tile>
 <tile id="6" type="Friends/Owl">
  <image width="40" height="40" source="objects/owl.png"/>
 </tile>
 <tile id="7" type="Level/Lift">
  <image width="64" height="32" source="objects/lift.png"/>
 </tile>
 <tile id="8" type="Level/Star">
  <image width="48" height="48" source="objects/star.png"/>
 </tile>
 <tile id="9" type="Friends/Lantern">
  <image width="32" height="32" source="objects/lantern.png"/>
 </tile>
</tileset>
